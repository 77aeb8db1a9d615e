// Helpers for the main-window and chooser tests: answering modal windows that a screen
// opens with exec(), and settings records written straight into a year's database.
#pragma once

#include <QtCore/QString>
#include <functional>

class QWidget;

namespace tv::test {

// When a modal window with this object name (any modal window: "") comes up, `f` runs on
// it (once). Fails the test
// and closes every modal window when none comes within a few seconds.
void opModal(const QString& objectName, std::function<void(QWidget*)> f);

struct Instellingen {
    QString naam = QStringLiteral("Kerk Centrum");
    QString adres = QStringLiteral("Kerkstraat");
    QString huisnummer = QStringLiteral("1");
    QString postkode = QStringLiteral("1234AB");
    QString woonplaats = QStringLiteral("Utrecht");
    int denominatie = 0;
    int subadminsoort = -1;
    bool btw = false;
    int posities = 8;
};
// Replaces the settings records of the database in `folder` by one record.
void schrijfInstellingen(const QString& folder, const Instellingen& i = {});
// The number of records of a table of the database in `folder`.
int aantalRecords(const QString& folder, const QString& tabel);
// Adds a record with default values (and the given text fields) to a table.
void voegRecordToe(const QString& folder, const QString& tabel,
                   const std::vector<std::pair<QString, QString>>& velden = {});

} // namespace tv::test
