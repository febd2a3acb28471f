// Reading hostile JSON from outside: a "Bookmarks.json" of 64 MiB of nested arrays (the store's
// size cap) through the store's own read, and a 4 MiB manifest of the same kind (the download
// cap). Both must be refused cheaply; BM_LoadStore is a real store for scale, BM_NestingScan the
// check's own cost on it.
// Peak memory is the process's: run one filter under /usr/bin/time -v.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "engine/outside_json.hpp"
#include "engine/palette_gen.hpp"
#include "online/remote_bookmark_manifest.hpp"

namespace spiral {
namespace {

std::string nestedArrays(std::size_t bytes) {
    std::string text(bytes / 2, '[');
    text.append(bytes / 2, ']');
    return text;
}

void writeFile(const QString& path, const std::string& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        throw std::runtime_error("cannot write the fixture");
    }
}

void loadStoreFile(benchmark::State& state, const std::string& text) {
    QTemporaryDir dir;
    writeFile(dir.filePath(QString::fromLatin1(BookmarkLibrary::kFileName)), text);
    const BookmarkLibrary store(dir.path());
    for (auto _ : state) benchmark::DoNotOptimize(store.fileState());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_LoadNestedStore(benchmark::State& state) {
    loadStoreFile(state, nestedArrays(std::size_t(BookmarkLibrary::kMaxFileBytes)));
}

std::string storeText(int count) {
    uint64_t seed = 7;
    RandomSource rng = [&seed] { return seed = seed * 6364136223846793005ull + 1442695040888963407ull; };
    std::vector<Bookmark> list;
    for (int i = 0; i < count; ++i) {
        Bookmark b;
        b.name = "Bookmark " + std::to_string(i);
        b.xmin = -2.5;
        b.xmax = 1.5;
        b.ymin = -1.5;
        b.ymax = 1.5;
        b.paletteColors.colors = makeSmoothPalette(256, rng);
        list.push_back(std::move(b));
    }
    return *encodeBookmarkList(list);
}

void BM_LoadStore(benchmark::State& state) {
    loadStoreFile(state, storeText(int(state.range(0))));
}

// The nesting check's share of BM_LoadStore.
void BM_NestingScan(benchmark::State& state) {
    const std::string text = storeText(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(jsonNestingDepth(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_DecodeNestedManifest(benchmark::State& state) {
    const std::string text = nestedArrays(4u << 20);
    for (auto _ : state) benchmark::DoNotOptimize(decodeBookmarkManifest(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

BENCHMARK(BM_LoadNestedStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStore)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestingScan)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeNestedManifest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spiral
