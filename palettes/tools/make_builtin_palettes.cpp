// Writes the built-in palettes as .map files, and optionally a contact sheet of the
// default view in each of them, so they can be looked at before they ship.
//
//   make_builtin_palettes OUTPUT_FOLDER [--sheet SHEET.png [VIEW]]
//
// VIEW is one of the benchmark reference views (default, seahorse, period3, needle).
//
// Each palette is a loop of colour stops blended with an eased step in linear-ish
// RGB; the last stop joins the first, so the palette cycles without a seam.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "engine/coloring.hpp"
#include "engine/parallel.hpp"
#include "engine/reference_views.hpp"
#include "palettes/map_format.hpp"

namespace {

using spiral::aColor;
using spiral::ColorTable;

// One palette to write. The name is used unchanged as the file name and as the caption on the
// sheet. The list of stops must not be empty, since blend() divides the table by its length: six
// stops get 256 / 6, about 42.7 entries each.
struct Design {
    const char* name;
    std::vector<unsigned> stops;  // 0xRRGGBB, evenly spaced around the loop
};

// Built on the first call and kept for the whole run, so references into it stay valid. Its order
// is the order of the files written and of the pictures on the sheet.
const std::vector<Design>& designs() {
    static const std::vector<Design> all = {
        {"Abyss", {0x000814, 0x001d3d, 0x0a4a7a, 0x48cae4, 0xcaf0f8, 0x0a4a7a}},
        {"Amber Dusk", {0x140a02, 0x5c2a06, 0xd97706, 0xfde68a, 0xb45309, 0x3b1a04}},
        {"Aurora", {0x020617, 0x064e3b, 0x10b981, 0xa7f3d0, 0x7c3aed, 0x1e1b4b}},
        {"Bone China", {0x1c1917, 0x57534e, 0xe7e5e4, 0xfafaf9, 0xa8a29e, 0x44403c}},
        {"Candy Glass", {0x3b0764, 0xdb2777, 0xfbcfe8, 0x38bdf8, 0x1e3a8a}},
        {"Cobalt Fire", {0x030712, 0x1e40af, 0x60a5fa, 0xfff7ed, 0xf97316, 0x7c2d12}},
        {"Copper Patina", {0x0f1a17, 0x2f6f5e, 0x7dd3b0, 0xe9c46a, 0xb4602a, 0x3d1f0f}},
        {"Deep Orchid", {0x12001f, 0x4c0070, 0xa21caf, 0xf5d0fe, 0xc026d3, 0x3b0054}},
        {"Desert Night", {0x0b0a1a, 0x2d2a5a, 0xc2956b, 0xf4e3c1, 0x8a5a44, 0x241a3a}},
        {"Ember", {0x000000, 0x3f0a00, 0xb91c1c, 0xf97316, 0xfde047, 0xfffbeb, 0x7f1d1d}},
        {"Forest Floor", {0x0a1408, 0x1f3b17, 0x4d7c0f, 0xd9f99d, 0x854d0e, 0x2b1a08}},
        {"Glacier", {0x0c1a2a, 0x1e3a5f, 0x7aa7d6, 0xf0f9ff, 0xa5c8e8, 0x33507a}},
        {"Golden Hour", {0x1a0b2e, 0x7b2d5b, 0xf2705b, 0xffd56b, 0xfff3c4, 0xd9585b}},
        {"Graphite", {0x050505, 0x2a2a2e, 0x8e8e96, 0xf4f4f5, 0x52525b}},
        {"Heatwave", {0x1e0030, 0x7a0177, 0xdd3497, 0xfc8d59, 0xfee391, 0xc51b7d}},
        {"Indigo Silk", {0x0f0a2e, 0x312e81, 0x818cf8, 0xe0e7ff, 0xf0abfc, 0x4338ca}},
        {"Jade Temple", {0x03120e, 0x065f46, 0x34d399, 0xecfdf5, 0xd4a017, 0x064e3b}},
        {"Lagoon", {0x00202e, 0x003f5c, 0x2c9c9c, 0xb8f2e6, 0xffd6a5, 0x0d6e6e}},
        {"Lava Lamp", {0x10002b, 0xff006e, 0xffbe0b, 0xfb5607, 0x8338ec, 0x3a0ca3}},
        {"Midnight Neon", {0x000000, 0x0b1e5b, 0x00f5d4, 0x000000, 0xf15bb5, 0x3a0ca3}},
        {"Moss and Rust", {0x141a0a, 0x4f6f2a, 0xc3d48a, 0xe07a3b, 0x6b2a12}},
        {"Nebula", {0x05010f, 0x3c096c, 0xff6d00, 0xffe5b4, 0x5a189a, 0x10002b}},
        {"Oil Slick", {0x0a0a0a, 0x1b4965, 0x62b6cb, 0xc77dff, 0xffd166, 0x06d6a0, 0x1a1a2e}},
        {"Peacock", {0x001219, 0x005f73, 0x0a9396, 0x94d2bd, 0xe9d8a6, 0x9b2226, 0x3c096c}},
        {"Polar Night", {0x000000, 0x0d1b2a, 0x415a77, 0xe0e1dd, 0x778da9, 0x1b263b}},
        {"Rose Quartz", {0x2b0f1e, 0x8c3a5e, 0xf4a6c0, 0xfff0f5, 0xd77a9a, 0x5a1e3a}},
        {"Saffron", {0x1a0f00, 0x8a4b00, 0xffb703, 0xfff1c1, 0xfb8500, 0x4a2000}},
        {"Sea Glass", {0x0b2027, 0x40798c, 0x70a9a1, 0xcfd7c7, 0xf6f1d1, 0x40798c}},
        {"Solar Flare", {0x000000, 0x6a040f, 0xdc2f02, 0xffba08, 0xffffe0, 0xe85d04, 0x370617}},
        {"Spectrum", {0xe63946, 0xf4a261, 0xe9c46a, 0x2a9d8f, 0x264653, 0x6a4c93}},
        {"Storm", {0x0b0c10, 0x1f2833, 0x45a29e, 0xc5c6c7, 0x66fcf1, 0x1f2833}},
        {"Tangerine Dream", {0x2d00f7, 0x8900f2, 0xf20089, 0xff6d00, 0xffd000, 0x6a00f4}},
        {"Twilight", {0x0d0221, 0x261447, 0x6b2d5c, 0xf0a6ca, 0xffe8d6, 0x3e1f47}},
        {"Verdigris", {0x061a1a, 0x0f4c4c, 0x43aa8b, 0xd8f3dc, 0x907f3b, 0x233d3d}},
    };
    return all;
}

// Bits above the lowest 24 are ignored and each channel is scaled to 0..1: 0xf97316 gives 249/255,
// 115/255 and 22/255, about 0.976, 0.451 and 0.086.
aColor rgb(unsigned hex) {
    return aColor{((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

// Blending in squared space keeps mid-tones between bright and dark stops from going muddy.
double mix(double a, double b, double t) { return std::sqrt(a * a + (b * b - a * a) * t); }

ColorTable blend(const Design& design) {
    ColorTable table(256);
    const size_t n = design.stops.size();
    for (int i = 0; i < 256; ++i) {
        // The whole part of pos picks the stop and the fraction says how far it is to the next.
        // With six stops, entry 64 gives 64 / 256 * 6 = 1.5, halfway from stop 1 to stop 2.
        const double pos = i / 256.0 * static_cast<double>(n);
        const size_t k = static_cast<size_t>(pos) % n;
        double t = pos - std::floor(pos);
        // The eased weight has zero slope at both ends of a segment, which softens the bend at
        // each stop: 0.25 becomes 0.156, while 0.5 stays 0.5.
        t = t * t * (3 - 2 * t);
        const aColor a = rgb(design.stops[k]);
        // The index wraps so that the last stop runs into the first. With six stops, entry 255
        // gives pos 5.977 and k = 5, almost wholly stop 0, which is where entry 0 begins again.
        const aColor b = rgb(design.stops[(k + 1) % n]);
        table[static_cast<size_t>(i)] = aColor{mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
    }
    return table;
}

std::string fileNameOf(const Design& design) { return std::string(design.name) + ".map"; }

bool writeMap(const std::string& folder, const Design& design) {
    // Binary mode keeps the line ends exactly as mapText() made them on every platform. The folder
    // must already exist: the stream doesn't create it, the open fails and the function returns
    // false.
    std::ofstream out(folder + "/" + fileNameOf(design), std::ios::binary | std::ios::trunc);
    out << spiral::map_format::mapText(blend(design));
    return static_cast<bool>(out);
}

bool writeSheet(const std::string& path, const spiral::reference::ReferenceView& view) {
    constexpr int kW = 260;
    constexpr int kH = 162;
    constexpr int kColumns = 6;
    spiral::Executor executor;
    // The view is computed once; the loop below only recolours these records, so another palette
    // costs no new iteration work.
    const auto stored = spiral::reference::computeReferenceRecords(view, kW, kH, executor);
    const int count = static_cast<int>(designs().size());
    // Rounds up: 34 pictures in 6 columns take (34 + 5) / 6 = 6 rows, the last one partly filled.
    const int rows = (count + kColumns - 1) / kColumns;
    QImage sheet(kColumns * (kW + 8) + 8, rows * (kH + 26) + 8, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("monospace"), 9));
    for (int d = 0; d < count; ++d) {
        // The colours go out to map text and back, so the sheet shows what a reader of the file
        // gets, not the finer values from blend(). This counts on parseMap() accepting what
        // mapText() writes.
        const ColorTable table = *spiral::map_format::parseMap(
            QString::fromStdString(spiral::map_format::mapText(blend(designs()[static_cast<size_t>(d)])))
                .toStdU32String());
        spiral::ColoringInputs in = spiral::coloringInputsFor(stored.maxIterations, table);
        in.frequency = 2;  // what applying a palette sets
        in.pixelSize = stored.pixelSize;
        // Four bytes a pixel leave no padding after a line (260 * 4 = 1040 bytes), so the image
        // can be passed as one plain buffer, with the row number telling the rows apart.
        QImage picture(kW, kH, QImage::Format_RGBX8888);
        for (int row = 0; row < kH; ++row) {
            spiral::recolorRow(row, kW, stored.records.data(), in, picture.bits());
        }
        // Picture 7 lands in column 1 of row 1, at x = 8 + 268 = 276 and y = 8 + 188 = 196. The 26
        // pixels added to the height hold the caption.
        const int x = 8 + (d % kColumns) * (kW + 8);
        const int y = 8 + (d / kColumns) * (kH + 26);
        painter.drawImage(x, y, picture);
        painter.drawText(x, y + kH + 16, QString::fromUtf8(designs()[static_cast<size_t>(d)].name));
    }
    painter.end();
    return sheet.save(QString::fromStdString(path));
}

}  // namespace

// Returns 2 for a wrong command line, 1 for a failed write and 0 when everything was written.
int main(int argc, char** argv) {
    // Three arguments would be an option without its file name.
    if (argc < 2 || argc == 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--sheet SHEET.png [VIEW]]\n", argv[0]);
        return 2;
    }
    // The maps come before the option and view are checked, so an exit with 2 further down still
    // leaves them written.
    for (const Design& design : designs()) {
        if (!writeMap(argv[1], design)) {
            std::fprintf(stderr, "cannot write %s in %s\n", fileNameOf(design).c_str(), argv[1]);
            return 1;
        }
    }
    if (argc >= 4) {
        // Text drawing needs an application; no window is ever shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Made after the variable is set, because the constructor is what picks the platform
        // plugin.
        QGuiApplication app(argc, argv);
        if (std::string(argv[2]) != "--sheet") {
            std::fprintf(stderr, "unknown option %s\n", argv[2]);
            return 2;
        }
        const std::string viewName = argc == 5 ? argv[4] : "default";
        const spiral::reference::ReferenceView* view = nullptr;
        for (const auto& candidate : spiral::reference::kReferenceViews) {
            if (viewName == candidate.name) view = &candidate;
        }
        if (!view) {
            std::fprintf(stderr, "unknown view %s\n", viewName.c_str());
            return 2;
        }
        if (!writeSheet(argv[3], *view)) {
            std::fprintf(stderr, "cannot write the sheet %s\n", argv[3]);
            return 1;
        }
    }
    std::printf("%zu palettes written to %s\n", designs().size(), argv[1]);
    return 0;
}
