// Picture stream reassembly throughput against a plain copy of the same bytes.
//   bench_ostrel_frames /path/to/frame-1080p.jpg [benchmark flags]
#include "FrameTaker.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {
// Filled by main from the file before any benchmark runs; streamOf repeats these bytes, so each
// benchmark's stream depends on it being read first.
QByteArray g_jpeg;

// Builds frames back-to-back records, each a 41-byte head, the JPEG bytes, then the 9-byte
// "BoundaryE" marker; a 200000-byte JPEG gives 250050 bytes per record and 7501500 for 30.
QByteArray streamOf(int frames)
{
    QByteArray stream;
    for (int i = 0; i < frames; ++i) {
        // The head starts all zero and only the marker, length, width and height bytes are set, so
        // every other byte of the head stays zero.
        QByteArray head(41, '\0');
        head.replace(0, 9, "BoundaryS");
        const quint32 len = quint32(g_jpeg.size());
        // The length goes low byte first into bytes 13 to 16; 200000 (0x00030D40) is stored as
        // 0x40, 0x0D, 0x03, 0x00.
        for (int b = 0; b < 4; ++b)
            head[13 + b] = char((len >> (8 * b)) & 0xFF);
        // Width 1920 and height 1080 are written as fixed two-byte low-first values at 33 and 37,
        // whatever the real size of the JPEG is.
        head[33] = char(1920 & 0xFF);
        head[34] = char(1920 >> 8);
        head[37] = char(1080 & 0xFF);
        head[38] = char(1080 >> 8);
        stream += head + g_jpeg + "BoundaryE";
    }
    return stream;
}

// Reads of 64 KiB, as a socket hands them over.
constexpr int kRead = 64 * 1024;

// One taker lives across all iterations, so whatever it buffers at the end of one pass carries
// into the next.
void BM_FrameTaking(benchmark::State &state)
{
    const QByteArray stream = streamOf(30);
    FrameTaker taker;
    TakenFrame frame;
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (int off = 0; off < stream.size(); off += kRead) {
            taker.append(stream.constData() + off, qMin(kRead, stream.size() - off));
            // A single 64 KiB append can complete several frames or none, so take is drained until
            // it reports nothing.
            while (taker.take(frame)) {
                benchmark::DoNotOptimize(frame.jpeg.constData());
                ++frames;
            }
        }
    }
    // The bytes counted include heads and markers, which makes the rate comparable with BM_Memcpy
    // over the same stream.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * stream.size());
    // kIsRate divides the frame count by the measured time, giving frames per second.
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameTaking)->Unit(benchmark::kMillisecond);

// The floor for reassembly: the same 64 KiB slices copied into a preallocated buffer, with
// ClobberMemory keeping the copies from being dropped.
void BM_Memcpy(benchmark::State &state)
{
    const QByteArray stream = streamOf(30);
    std::vector<char> target(size_t(stream.size()));
    for (auto _ : state) {
        for (int off = 0; off < stream.size(); off += kRead)
            std::memcpy(target.data() + off, stream.constData() + off, size_t(qMin(kRead, stream.size() - off)));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * stream.size());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // The JPEG path must come first, so a leading flag is rejected.
    if (argc < 2 || argv[1][0] == '-') {
        fprintf(stderr, "usage: %s FRAME.jpg [benchmark flags]\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    g_jpeg = file.readAll();
    // Overwriting argv[1] with the program name and passing argv + 1 with argc - 1 gives the
    // benchmark library a list that starts with a program name followed only by its flags, so the
    // JPEG path is never parsed as a flag.
    argv[1] = argv[0];
    int rest = argc - 1;
    benchmark::Initialize(&rest, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
