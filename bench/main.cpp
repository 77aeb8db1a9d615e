// The one program of the benchmarks: an application object on the offscreen platform (the
// screens and the busy pointer want one), then the benchmarks the command line names, e.g.
// `tv_bench --benchmark_filter='^proefbalans/'` for one file's, or every one without a filter.
#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
