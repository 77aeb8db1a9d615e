#include "support/Fixture.h"

#include "platform/db/Schema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace tv::common;

namespace tv::test {

namespace {

// The database every test database is copied from, made once for each layout of the tables:
// the layout's statements name the file, so a changed layout makes a new one. The test
// programs CTest runs side by side share it from the build's test folder; each makes it under
// a name of its own and renames it into place, so no program copies a half-made file.
QString Sjabloon()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto& t : db::schemaTables())
        for (const auto& sql : db::createStatements(t))
            hash.addData(sql.toUtf8());
    for (const auto& [table, sql] : db::initialRows())
        hash.addData(QByteArrayView(sql));
    hash.addData(QByteArray::number(db::schemaVersion()));
    const QString map = QCoreApplication::applicationDirPath() + QStringLiteral("/" TV_TEST_WERKMAP "/");
    const QString pad = map + QStringLiteral("sjabloon-") + QString::fromLatin1(hash.result().toHex().left(16)) +
                        QStringLiteral(".mdb");
    if (QFileInfo::exists(pad))
        return pad;
    const QString nieuw = pad + u'.' + QString::number(QCoreApplication::applicationPid());
    QFile::remove(nieuw);
    db::createDatabaseFile(nieuw);
    if (std::rename(QFile::encodeName(nieuw).constData(), QFile::encodeName(pad).constData()) != 0)
        throw std::runtime_error("cannot put the template database in place");
    return pad;
}

} // namespace

void makeSchemaDatabase(const QString& path)
{
    static const QString templ = Sjabloon();
    QFile::remove(path);
    // A plain copy: QFile::copy forces the copy to the disk, which a test has no use for.
    std::error_code fout;
    std::filesystem::copy_file(QFile::encodeName(templ).toStdString(), QFile::encodeName(path).toStdString(),
                               std::filesystem::copy_options::none, fout);
    if (fout)
        throw std::runtime_error("cannot copy the template database: " + fout.message());
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

TestAdministratie::TestAdministratie(const QString& nr, const QString& jaar, bool openen)
    : adminNr(nr), boekjaar(jaar), registry(dir_.filePath(QStringLiteral("settings"))),
      klok(QDateTime(QDate(2012, 3, 15), QTime(10, 0))), session(registry, ui, klok)
{
    QDir().mkpath(dataDir());
    makeSchemaDatabase(dataDir() + DatabaseBestandsnaam);
    addYear(adminNr, boekjaar);
    session.RootPad = root();
    session.DataPad = yearDir();
    session.ToegangBestand = dataDir() + QStringLiteral("access.dat");
    session.HoofdDatabasePad = dataDir() + QStringLiteral("tresvanadb.mdb");
    session.HuidigAdminNr = adminNr;
    session.HuidigBoekjaar = boekjaar;
    session.PositiesGrbnr = 8;
    session.PositiesRelnr = 8;
    session.PositiesArtnr = 8;
    session.PositiesFaktnr = 8;
    session.PositiesBoeknr = 8;
    session.PositiesSubTelling = 2;
    if (openen && !session.OpenAdministratieDatabase())
        ADD_FAILURE() << "cannot open the test database: " << session.DatabaseFout.toStdString();
}

QString TestAdministratie::addYear(const QString& nr, const QString& jaar)
{
    const QString folder = root() + nr + jaar + u'/';
    QDir().mkpath(folder);
    makeSchemaDatabase(folder + DatabaseBestandsnaam);
    return folder;
}

} // namespace tv::test
