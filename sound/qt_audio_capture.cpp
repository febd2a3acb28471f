/*
 * Runs a Qt audio source on its own thread and feeds the captured bytes through a sink into a
 * block splitter. start() creates the thread and a worker, then waits while the worker opens the
 * device there; shutDown() closes the worker on that same thread before ending it. A worker serves
 * one run, since its closing and interrupted flags are never cleared. Both handlers run on the
 * capture thread.
 */
#include "sound/qt_audio_capture.hpp"

#include <utility>

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include "sound/audio_block_splitter.hpp"

namespace spiral {

namespace {

// Receives what the source captures, on the capture thread.
class BlockSink final : public QIODevice {
public:
    BlockSink(QAudioFormat format, AudioCapture::BlockHandler onBlock, QObject* parent)
        : QIODevice(parent), splitter_(std::move(format), std::move(onBlock)) {}

protected:
    // The sink only takes data in, so a read reports an error.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (length > 0) splitter_.append(data, static_cast<std::size_t>(length));
        return length;
    }

private:
    AudioBlockSplitter splitter_;
};

// Tries mono float, then mono Int16, at the device's preferred rate, or at 48000 if it names none.
// If neither is supported, the preferred format is used whole, so the result may have several
// channels and callers can't assume mono.
QAudioFormat captureFormat(const QAudioDevice& device) {
    QAudioFormat format;
    const int preferredRate = device.preferredFormat().sampleRate();
    format.setSampleRate(preferredRate > 0 ? preferredRate : 48000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (device.isFormatSupported(format)) return format;
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(format)) return format;
    return device.preferredFormat();
}

}  // namespace

// Owns the source on the capture thread; its methods run there only.
class CaptureWorker final : public QObject {
public:
    CaptureWorker(AudioCapture::BlockHandler onBlock, AudioCapture::InterruptHandler onInterrupt)
        : onBlock_(std::move(onBlock)), onInterrupt_(std::move(onInterrupt)) {}

    bool open(const QAudioDevice& device) {
        const QAudioFormat format = captureFormat(device);
        if (!format.isValid() || format.sampleRate() <= 0) return false;
        deviceId_ = device.id();
        devices_ = new QMediaDevices(this);
        connect(devices_, &QMediaDevices::audioInputsChanged, this, [this] { checkDeviceStillThere(); });
        // The change signal does not fire for every removal (PulseAudio moves the
        // stream to another source instead), so the list is also looked at now and then.
        devicePoll_ = new QTimer(this);
        devicePoll_->setInterval(500);
        connect(devicePoll_, &QTimer::timeout, this, [this] { checkDeviceStillThere(); });
        devicePoll_->start();
        source_ = new QAudioSource(device, format, this);
        connect(source_, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
            // A stop without an error is not treated as a loss.
            if (state == QAudio::StoppedState && source_->error() != QAudio::NoError) interrupt();
        });
        sink_ = new BlockSink(format, onBlock_, this);
        sink_->open(QIODevice::WriteOnly);
        // One block of buffering keeps the picture within a tick or two of the sound.
        source_->setBufferSize(format.bytesForFrames(static_cast<qint32>(AudioCapture::blockFrames)));
        source_->start(sink_);
        return source_->error() == QAudio::NoError && source_->state() != QAudio::StoppedState;
    }

    void close() {
        // Set first, so that nothing set off by the teardown below can be reported as an
        // interruption. The null checks let this run after an open() that gave up early.
        closing_ = true;
        if (devices_) devices_->disconnect(this);
        delete devicePoll_;
        devicePoll_ = nullptr;
        if (source_) {
            source_->disconnect(this);
            source_->stop();
        }
        // The source goes before the sink, because it holds a pointer to the sink and writes into
        // it.
        delete source_;
        source_ = nullptr;
        delete sink_;
        sink_ = nullptr;
        delete devices_;
        devices_ = nullptr;
    }

private:
    void checkDeviceStillThere() {
        // Compares against a fresh list by the id saved in open(), so another input appearing or
        // becoming the default changes nothing.
        for (const QAudioDevice& input : QMediaDevices::audioInputs()) {
            if (input.id() == deviceId_) return;
        }
        interrupt();
    }

    void interrupt() {
        // The poll timer keeps firing after a loss, and a source error may follow a missing
        // device; the flag keeps this to one report.
        if (closing_ || interrupted_) return;
        interrupted_ = true;
        onInterrupt_();
    }

    AudioCapture::BlockHandler onBlock_;
    AudioCapture::InterruptHandler onInterrupt_;
    QByteArray deviceId_;
    QMediaDevices* devices_ = nullptr;
    QTimer* devicePoll_ = nullptr;
    QAudioSource* source_ = nullptr;
    BlockSink* sink_ = nullptr;
    bool closing_ = false;
    bool interrupted_ = false;
};

QtAudioCapture::QtAudioCapture(DeviceProvider device) : device_(std::move(device)) {}

QtAudioCapture::~QtAudioCapture() { stop(); }

bool QtAudioCapture::start(BlockHandler onBlock, InterruptHandler onInterrupt) {
    // Already capturing: the handlers passed in this time are dropped and the first ones stay in
    // use.
    if (thread_) return true;
    const QAudioDevice device = device_ ? device_() : QMediaDevices::defaultAudioInput();
    if (device.isNull()) return false;

    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("microphone"));
    // Made without a parent, because Qt refuses to move an object that has one to another thread.
    worker_ = new CaptureWorker(std::move(onBlock), std::move(onInterrupt));
    worker_->moveToThread(thread_.get());
    thread_->start();
    bool opened = false;
    // The call blocks until open() has returned, which is why the lambda may capture these locals
    // by reference. It also makes the source, timer and device watcher belong to the capture
    // thread.
    QMetaObject::invokeMethod(worker_, [this, &opened, &device] { opened = worker_->open(device); },
                              Qt::BlockingQueuedConnection);
    if (!opened) {
        shutDown();
        return false;
    }
    return true;
}

void QtAudioCapture::stop() {
    if (thread_) shutDown();
}

void QtAudioCapture::shutDown() {
    // Needs the thread's event loop still running, so it comes before quit(). Calling this from
    // the capture thread would deadlock, so the handlers must not call stop() directly.
    QMetaObject::invokeMethod(worker_, [this] { worker_->close(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    // The thread has ended, so nothing else can touch the worker now.
    delete worker_;
    worker_ = nullptr;
    thread_.reset();
}

}  // namespace spiral
