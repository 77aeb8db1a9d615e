// Lays out the template folder "Data" that ships beside the program: the initial
// administration database made from the schema, and the files of the source folder "data".
//
//   tv_mkdata <output folder> [<source data folder>]
#include "platform/db/Schema.h"
#include "platform/db/DbError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tv_mkdata <output folder> [<source data folder>]\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(out.path()));
        return 1;
    }
    const QString target = out.filePath(QStringLiteral("TresvanaDB.mdb"));
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        tv::db::createDatabaseFile(temp);
    } catch (const tv::db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    if (args.size() > 2) {
        const QDir src(args[2]);
        for (const QFileInfo& fi : src.entryInfoList(QDir::Files)) {
            if (fi.fileName().startsWith(u'.') || fi.fileName() == u"README.md")
                continue;
            const QString dest = out.filePath(fi.fileName());
            QFile::remove(dest);
            if (!QFile::copy(fi.filePath(), dest)) {
                std::fprintf(stderr, "cannot copy %s\n", qPrintable(fi.filePath()));
                return 1;
            }
        }
    }
    return 0;
}
