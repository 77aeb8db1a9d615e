// The driver of a fuzz target without libFuzzer: every file given, and every file in every
// folder given, is one input. It ends with status 1 when a path cannot be read and names the
// input it is at, so that a crash says which one.
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool Draai(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(pad));
        return false;
    }
    const QByteArray b = f.readAll();
    std::fprintf(stderr, "input %s (%lld bytes)\n", qPrintable(pad), static_cast<long long>(b.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bool goed = true;
    for (int i = 1; i < argc; ++i) {
        const QString pad = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(pad).isDir()) {
            QDirIterator it(pad, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                goed = Draai(it.next()) && goed;
        } else {
            goed = Draai(pad) && goed;
        }
    }
    return goed ? 0 : 1;
}
