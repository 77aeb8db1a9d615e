#include "support/Fixture.h"

#include "platform/db/Schema.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace tv::common;

namespace tv::test {

void makeSchemaDatabase(const QString& path)
{
    static QTemporaryDir templDir;
    static const QString templ = [] {
        const QString p = templDir.filePath(QStringLiteral("template.mdb"));
        db::createDatabaseFile(p);
        return p;
    }();
    QFile::remove(path);
    if (!QFile::copy(templ, path))
        throw std::runtime_error("cannot copy the template database");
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
