// The hand-over between forms: what a caller puts in before it shows another form and
// clears after that form closed, and what the form hands back.
// A part of the session (Session::overdracht), in a header of its own: only the files that
// use it depend on it.
#pragma once

#include <QtCore/QString>
#include <array>
#include <map>
#include <memory>

namespace tv::common {

class CsvBestand;

struct Overdracht {
    QString FormOpdracht;
    QString DialoogContext;
    // Who opened the note dialog or invoice entry's address dialog ("frmrelatiesfakturen").
    QString AanroepNotitieAdres;
    // Who opened the invoice list of one relation ("frmrelatiesfakturen").
    QString AanroependForm;
    std::array<QString, 100> DialoogVelden;
    // A file one screen opened for the next to write (the relation report's CSV file for the
    // recap), by the number it handed over in DialoogVelden.
    std::map<int, std::shared_ptr<CsvBestand>> OpenBestanden;
    QString VoorgesteldeToegangskode;
    int Antwoord = 0;
    QString DatumUitvoer;
    bool EventsOnderdrukken = false;
    // The table browser's current selection file: kept until the program ends.
    QString HuidigSelectiebestand;
};

} // namespace tv::common
