#include "common/Namen.h"

#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"

#include <QtCore/QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tv::common {

namespace {

void groot(QString& t, qsizetype i)
{
    if (i >= 0 && i < t.size())
        t[i] = t.at(i).toUpper();
}

bool isLetter(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return (u >= 'A' && u <= 'Z') || (c.unicode() >= 128 && c.unicode() <= 255) || (c.unicode() > 255 && c.isLetter());
}

// Where `voorvoegsel` begins a word of `naam` (both in lower case) with a letter straight after
// it; -1 when it does nowhere.
qsizetype voorvoegselVoorNaam(const QString& naam, const QString& voorvoegsel)
{
    for (qsizetype i = naam.indexOf(voorvoegsel); i >= 0; i = naam.indexOf(voorvoegsel, i + 1)) {
        const qsizetype na = i + voorvoegsel.size();
        if ((i == 0 || naam.at(i - 1) == u' ' || naam.at(i - 1) == u'-') && na < naam.size() && naam.at(na).isLetter())
            return i;
    }
    return -1;
}

} // namespace

QString FormatHoofdletters(const QString& tekst, int modus)
{
    if (tekst.isEmpty())
        return tekst;
    // A word typed in capitals among words that are not ("Diaconie PG Oosterveld") is an
    // abbreviation and stays as typed; a text typed in capitals throughout is capitalised.
    const bool gemengd = std::any_of(tekst.begin(), tekst.end(), [](QChar c) { return c.isLower(); });
    const auto afkorting = [](const QString& woord) {
        int letters = 0;
        for (QChar c : woord) {
            if (c.isLower())
                return false;
            if (c.isLetter())
                ++letters;
        }
        return letters >= 2;
    };
    // Words end at a blank or a hyphen, so each part of a double name is capitalised
    // ("Ötzi-Çelik", "Jan-Piet"); a prefix after a hyphen goes back to lower case with the
    // other prefixes ("Van Dam-de Vries").
    QString uit;
    QString rest = tekst;
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(u' ');
        const qsizetype streep = rest.indexOf(u'-');
        const qsizetype eind = blank < 0 ? streep : streep < 0 ? blank : std::min(blank, streep);
        QString stuk = eind < 0 ? rest : rest.left(eind + 1);
        rest = eind < 0 ? QString() : rest.mid(eind + 1);
        if (gemengd && afkorting(stuk)) {
            uit += stuk;
            continue;
        }
        const QString getypt = stuk;
        stuk = KleineLetterTekst(stuk);
        groot(stuk, 0);
        const QString begin = HoofdletterTekst(stuk.left(2));
        if (begin == u"IJ" || begin == u"BV")
            groot(stuk, 1);
        // One letter and an apostrophe before a name ("O'Brien", "d'Ancona"): the name's first
        // letter keeps the case it was typed in, and is a capital in a text typed in capitals.
        if (stuk.size() > 2 && stuk.at(0).isLetter() && stuk.at(1) == u'\'' && stuk.at(2).isLetter())
            stuk[2] = gemengd ? getypt.at(2) : stuk.at(2).toUpper();
        uit += stuk;
    }
    const qsizetype n = uit.size();
    for (QChar teken : {QChar(u' '), QChar(u'.')}) {
        for (qsizetype p = uit.indexOf(teken); p >= 0; p = uit.indexOf(teken, p + 1)) {
            if (p + 2 >= n)
                break;
            groot(uit, p + 1);
        }
    }
    if (modus == 2 || modus == 3) {
        for (qsizetype p = 2; p < n; ++p) {
            if (uit.at(p) != u'.')
                continue;
            const QChar voor = uit.at(p - 2);
            if (voor == u'.' || voor == u' ' || voor == u'/')
                groot(uit, p - 1);
        }
    }
    if (modus == 3) {
        const qsizetype p = uit.indexOf(u'-');
        if (p >= 0)
            groot(uit, p + 1);
    }
    const qsizetype slash = uit.indexOf(u'/');
    if (slash >= 0 && slash < n - 1)
        groot(uit, slash + 1);
    return uit;
}

QString JoinVoorvoegsel(const QString& naam)
{
    const QString t = naam.trimmed();
    const qsizetype p = t.indexOf(u'/');
    if (p < 0)
        return t;
    QString uit = t.mid(p + 1).trimmed() + u' ' + t.left(p).trimmed();
    if (uit.size() < t.size())
        uit += QString(t.size() - uit.size(), u' ');
    return uit;
}

QString NaamVoorBank(const QString& naam)
{
    const QString t = naam.trimmed();
    const qsizetype p = t.indexOf(u'/');
    if (p < 0)
        return t;
    const QString voorvoegsel = t.mid(p + 1).trimmed();
    // A prefix: words of lower-case letters (an apostrophe may stand in them: 't, d').
    bool prefix = !voorvoegsel.isEmpty();
    for (QChar c : voorvoegsel)
        if (c != u' ' && c != u'\'' && !c.isLower())
            prefix = false;
    return prefix ? JoinVoorvoegsel(t).trimmed() : t;
}

QString LowerVoorvoegsels(const Session& s, QString& naam)
{
    std::vector<CodeLijstRecord> lijst;
    try {
        lijst = LeesCodeLijst(CodeLijstPad(s, QStringLiteral("voorzetsel.dat")), 99);
    } catch (const CodeLijstFout&) {
        return naam; // a list that cannot be read counts as an empty one
    }
    bool opgeslagen = false;
    bool eindigtMetBlank = false;
    qsizetype p = 0;
    for (const auto& r : lijst) {
        if (!r.inGebruik())
            continue;
        const QString voorvoegsel = KleineLetterTekst(r.Omschrijving.trimmed());
        if (!opgeslagen && naam.contains(u'/')) {
            opgeslagen = true;
            eindigtMetBlank = naam.endsWith(u' ');
            p = naam.trimmed().indexOf(u'/') + 1;
            naam = JoinVoorvoegsel(naam.trimmed());
        }
        if (voorvoegsel.isEmpty())
            continue;
        const QString klein = KleineLetterTekst(naam);
        qsizetype i = klein.indexOf(voorvoegsel + u' ');
        // A prefix that ends in an apostrophe stands against its name ("d'Ancona").
        if (i < 0 && voorvoegsel.endsWith(u'\''))
            i = voorvoegselVoorNaam(klein, voorvoegsel);
        if (i >= 0)
            naam.replace(i, voorvoegsel.size(), voorvoegsel);
    }
    if (opgeslagen) {
        auto zonderVoorloop = [](const QString& t) {
            qsizetype i = 0;
            while (i < t.size() && t.at(i) == u' ')
                ++i;
            return t.mid(i);
        };
        naam = zonderVoorloop(naam.right(p)) + u'/' + zonderVoorloop(naam.left(naam.size() - p));
        if (eindigtMetBlank)
            naam += u' ';
    }
    return naam;
}

QString FormatVoorletters(const QString& voornamen)
{
    // Read by the characters a person sees: a letter with its accents (typed as one character
    // or as a letter and combining marks: "E\u0301" is "É") is one letter, and the accents
    // never start a new word.
    const QString namen = voornamen.normalized(QString::NormalizationForm_C);
    std::vector<QString> tekens;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, namen);
    for (qsizetype van = 0, tot = grenzen.toNextBoundary(); tot >= 0 && van < namen.size(); van = tot, tot = grenzen.toNextBoundary())
        tekens.push_back(namen.mid(van, tot - van).toUpper());
    auto letter = [](const QString& t) { return !t.isEmpty() && isLetter(t.at(0)); };
    QString uit;
    bool woordBegin = true;
    for (std::size_t i = 0; i < tekens.size(); ++i) {
        const QString& c = tekens[i];
        if (!letter(c)) {
            if (c == u"-" && !uit.isEmpty())
                uit[uit.size() - 1] = u'-';
            woordBegin = true;
            continue;
        }
        if (woordBegin) {
            if (c == u"I" || c == u"S" || c == u"T") {
                const QString volgende = i + 1 < tekens.size() ? tekens[i + 1] : QString();
                if (volgende == u"J")
                    uit += c == u"I" ? QStringLiteral("IJ.") : c + QStringLiteral("j.");
                else if (volgende == u"H")
                    uit += c + QStringLiteral("h.");
                else
                    uit += c + u'.';
            } else
                uit += c + u'.';
        }
        woordBegin = false;
    }
    return uit;
}

QString FormatPostcode(const QString& postcode)
{
    QString t = postcode;
    t.remove(u' ');
    if (t.size() == 6)
        return t.left(4) + u' ' + t.right(2);
    return t;
}

QString ToonPostcode(const QString& postcode)
{
    const QString t = postcode.trimmed();
    if (t.size() == 6 && t.left(4).toInt() > 0 && t.at(4).isLetter() && t.at(5).isLetter())
        return FormatPostcode(t.left(4) + t.mid(4).toUpper());
    return t;
}

QString PostcodeSleutel(const QString& postcode)
{
    QString p = postcode;
    p.remove(u' ');
    return p;
}

bool CheckPostcode(QString& postcode)
{
    if (postcode.isEmpty())
        return false;
    postcode.remove(u' ');
    if (postcode.size() != 6)
        return false;
    auto cijfer = [](QChar c) { return c >= u'0' && c <= u'9'; };
    for (int i = 0; i < 4; ++i)
        if (!cijfer(postcode.at(i)))
            return false;
    return !cijfer(postcode.at(4)) && !cijfer(postcode.at(5));
}

QString FormatTitelAdel(const Session& s, int titelKode, int adelKode, const QString& naam)
{
    try {
        // A code of 0 or below names nothing: no list is read for it.
        const QString titel =
            titelKode <= 0 ? QString() : GetCodeOmschrijving(CodeLijstPad(s, QStringLiteral("titelkd.dat")), titelKode);
        QString adel =
            adelKode <= 0 ? QString() : GetCodeOmschrijving(CodeLijstPad(s, QStringLiteral("adelkd.dat")), adelKode);
        const qsizetype punt = naam.lastIndexOf(u'.');
        const QString voorletters = punt < 0 ? QString() : naam.left(punt + 1);
        const QString achternaam = punt < 0 ? naam : naam.mid(punt + 1).trimmed();
        QString uit;
        if (adel.isEmpty())
            uit = titel.isEmpty() ? naam : titel + u' ' + naam;
        else if (adel.contains(QStringLiteral("jonk"), Qt::CaseInsensitive)) {
            const QString a = adel.trimmed().toLower();
            if (a == u"jonkheer")
                adel = QStringLiteral("Jhr.");
            else if (a == u"jonkvrouw")
                adel = QStringLiteral("Jkvr.");
            uit = titel.isEmpty() ? adel + u' ' + naam : adel + u' ' + titel + u' ' + naam;
        } else
            uit = titel + u' ' + voorletters + u' ' + adel + u' ' + achternaam;
        return uit.trimmed();
    } catch (const std::exception&) {
        return naam.trimmed(); // an unreadable code list only leaves out the title: the name is shown as stored
    }
}

QString FormatBedrijfsAdres(const Session& s, const QString& bedrijfsnaam, const QString& kontakt, int titelKode,
                            int adelKode, const QString& straat, const QString& huisnummer, const QString& postcode,
                            const QString& woonplaats)
{
    QString uit = Spatie + JoinVoorvoegsel(bedrijfsnaam);
    auto nieuweRegel = [&] {
        if (!uit.endsWith(CrLf))
            uit += CrLf;
    };
    if (!kontakt.trimmed().isEmpty()) {
        nieuweRegel();
        uit += Spatie + QStringLiteral("t.a.v. ") + FormatTitelAdel(s, titelKode, adelKode, kontakt);
    }
    nieuweRegel();
    uit += Spatie + JoinVoorvoegsel(straat) + u' ' + huisnummer;
    nieuweRegel();
    uit += Spatie + FormatPostcode(postcode) + u' ' + woonplaats;
    return uit;
}

QString FormatStraatHuisnr(const QString& straat, const QString& huisnummer, const QString& toevoeging1,
                           const QString& toevoeging2)
{
    QString uit = straat.trimmed() + u' ' + huisnummer.trimmed();
    if (!(toevoeging1.trimmed() + toevoeging2.trimmed()).isEmpty())
        uit += u'/' + toevoeging1 + toevoeging2;
    return uit;
}

int RoepnaamGrens(const QString& instelling)
{
    // Ages are small; a longer number cannot overflow the result.
    return int(std::nearbyint(std::clamp(leadingNumber(instelling), -1000.0, 1000.0)));
}

bool RoepnaamGeldt(const QString& roepnaam, const QString& gebdatum, int leeftijdsgrens, const QString& vandaag)
{
    if (leeftijdsgrens == 0 || roepnaam.trimmed().isEmpty())
        return false;
    const QString jaren = GetLeeftijd(gebdatum, vandaag);
    return !jaren.isEmpty() && jaren.toLongLong() < leeftijdsgrens;
}

} // namespace tv::common
