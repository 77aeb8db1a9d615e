// The driver of a fuzz target without libFuzzer: every file given, and every file in every
// folder given, is one input, and so is every input the target makes of it (FuzzAfgeleiden,
// when the target has one: cut or changed copies, made in memory). "--buiten <folder>" also
// takes the files of the test data from elsewhere, ../shared/fixtures/<folder> beside the
// project: when that is missing the run says why and counts as skipped (status 77), or fails
// under CI=true. It ends with status 1 when a path cannot be read and names the input it is at,
// so that a crash says which one.
#include "support/Buitenbestanden.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Defined by a target that makes inputs of its own from each seed.
__attribute__((weak)) std::vector<QByteArray> FuzzAfgeleiden(const QByteArray& zaad);

namespace {

void Een(const QByteArray& b)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size()));
}

bool Draai(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(pad));
        return false;
    }
    const QByteArray b = f.readAll();
    std::fprintf(stderr, "input %s (%lld bytes)\n", qPrintable(pad), static_cast<long long>(b.size()));
    Een(b);
    if (FuzzAfgeleiden) {
        int i = 0;
        for (const QByteArray& a : FuzzAfgeleiden(b)) {
            std::fprintf(stderr, "input %s, made from it #%d (%lld bytes)\n", qPrintable(pad), ++i, static_cast<long long>(a.size()));
            Een(a);
        }
    }
    return true;
}

bool DraaiPad(const QString& pad)
{
    bool goed = true;
    if (QFileInfo(pad).isDir()) {
        QDirIterator it(pad, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            goed = Draai(it.next()) && goed;
    } else {
        goed = Draai(pad);
    }
    return goed;
}

} // namespace

int main(int argc, char** argv)
{
    // The test data from elsewhere is found from the build's test folder, as the tests find it.
    const QString programma = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QDir::setCurrent(QFileInfo(programma).absolutePath() + QStringLiteral("/" TV_TEST_WERKMAP));
    bool goed = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--buiten") == 0 && i + 1 < argc) {
            const QString sub = QString::fromLocal8Bit(argv[++i]);
            if (!tv::test::BuitenFixtures(sub)) {
                std::fprintf(stderr, "%s\n", qPrintable(tv::test::BuitenFixturesOntbreken(sub)));
                return tv::test::OnderCi() ? 1 : 77;
            }
            for (const QString& pad : tv::test::BuitenBestanden(sub))
                goed = Draai(pad) && goed;
            continue;
        }
        goed = DraaiPad(QString::fromLocal8Bit(argv[i])) && goed;
    }
    return goed ? 0 : 1;
}
