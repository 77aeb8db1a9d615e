// The names of the sister products' member databases: which tables and fields of Zorbel's and
// of Tiskel's database the program reads and writes, and the fields that differ between them.
// Every reader and writer of a member database (the conversion of a Windows file, the posting's
// member step, the member dialog, the overview, the opening) takes its names from here.
#pragma once

#include "common/LedenDatabase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace tv::common {

// A table of a member database with the fields the program reads of it in every layout, and
// the indexes of the program's own copy (fields of one layout only are taken when present).
struct LedenTabelDef {
    QString naam;
    QStringList velden;
    struct Index {
        QString naam;
        QString veld;
        bool uniek = false;
        QString zonderVeld; // made only when the table lacks this field
    };
    std::vector<Index> indexen;
};

// The tables, fields and lists of one product, for a database of one version and layout.
struct LedenSchema {
    // Tables both products name alike.
    static const QString LedenTabel;   // "Leden"
    static const QString KerkTabel;    // "Kerkgegevens"
    static const QString WijkTabel;    // "WijkGegevens"
    static const QString TermijnTabel; // "Termijnen"
    static const QString SectieTabel;  // "SectieGegevens" (Tiskel)

    int LedenDbStatus = 2; // 1 Tiskel, 2 Zorbel
    QString LedenDbVersie;
    int TiskelVersie = 0;

    QString ToezeggingenTabel, OntvangstenTabel; // Toezeggingen/Bydragen, Ontvangsten/Betaling
    QString ToezeggingSleutel; // the pledge key field (Tiskel layout 2: LokaalNr with Jaar apart)
    QString FondsVeld, ToezeggingVeld, BetaaldVeld;
    QString FondsenTabel, FondsNaamVeld, FondsenIndex;
    QString PostcodeVeld, PostcodeTabel; // "Postcode"/"Postkode" and its table
    QString StatusVeld, PartnerVeld;
    QString Betaalwijzen; // the payment-method list in the member folder
    QStringList Zoeksleutels;
    QStringList EersteKolommen;

    bool tiskel() const { return LedenDbStatus == 1; }
    // For a database that was opened: its status (1 Tiskel, 2 Zorbel), Zorbel's version and
    // Tiskel's layout.
    static LedenSchema voor(int ledenDbStatus, const QString& ledenDbVersie, int tiskelVersie);
    // For the product (Tiskel's first layout; Zorbel without a version).
    static LedenSchema voor(LedenPakket p);

    // The tables of the product's member database the program reads, with their fields and
    // the indexes of its own copy, in the order the conversion takes them. Zorbel's two
    // postcode tables are both named; a database holds the one its version names.
    static const std::vector<LedenTabelDef>& Tabellen(LedenPakket p);
    // The tables the posting needs of the product's database, and so every member
    // administration that the link can use (Zorbel's postcode table as its version names it).
    QStringList BoekingTabellen() const;
};

} // namespace tv::common
