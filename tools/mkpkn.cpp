// Writes the program's own PKN annual-report workbooks, one per kind, from the export's cell
// maps into the given folder ("Data/PKN").
//
//   tv_mkpkn <output folder>
#include "annual/PknSjabloon.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tv_mkpkn <output folder>\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(out.path()));
        return 1;
    }
    for (tv::annual::Soort soort : {tv::annual::Soort::Gemeente, tv::annual::Soort::Diaconie}) {
        QString fout;
        if (!tv::annual::SchrijfPknSjabloon(soort, out.filePath(tv::annual::SjabloonBestandsnaam(soort)), &fout)) {
            std::fprintf(stderr, "%s\n", qPrintable(fout));
            return 1;
        }
    }
    return 0;
}
