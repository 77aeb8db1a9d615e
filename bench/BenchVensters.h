// The main of a benchmark that opens screens: an application object on the offscreen
// platform, then the benchmarks named on the command line.
#pragma once

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

namespace tv::bench {

inline int draaiMetVensters(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tv::bench
