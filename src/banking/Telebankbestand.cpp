#include "banking/Telebankbestand.h"

#include "banking/Leesregels.h"

#include "banking/Telebanktekst.h"
#include "common/Ansi.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/Tekst.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <algorithm>

namespace tv::banking {

using namespace tv::common;

namespace {

constexpr int RecordLengte = 280;
const QString Onbekend = QStringLiteral("???");

QString Regel(int nr, const QString& wat) { return QStringLiteral("regel %1: %2").arg(nr).arg(wat); }
QString Record(int nr, const QString& wat) { return QStringLiteral("record %1: %2").arg(nr).arg(wat); }

QString TeLang() { return QStringLiteral("de regel is langer dan %1 tekens.").arg(MaxTelebankregel); }
QString TeVeelVelden() { return QStringLiteral("de regel heeft meer dan %1 velden.").arg(MaxVelden); }
QString OnjuistBedrag(const QString& t) { return QStringLiteral("het bedrag \"%1\" is onjuist.").arg(t); }
QString TeGrootBedrag() { return QStringLiteral("het bedrag is te groot."); }
QString TeGrootTotaal() { return TeGrootTotaalMelding; }
QString OnjuisteDatum(const QString& t) { return QStringLiteral("de datum \"%1\" is geen geldige datum.").arg(t); }
QString OnjuisteDC(const QString& t)
{
    return QStringLiteral("de debet/credit-aanduiding \"%1\" is onjuist (verwacht: C of D).").arg(t);
}
QString Teken(QChar c) { return QStringLiteral("de regel bevat een ongeldig teken (code %1).").arg(int(AnsiCode(c))); }
const QString GeenGetalRekening = QStringLiteral("Het rekeningnummer van het dagboek is geen getal.");

// True when the number at the start of the text (blanks before it skipped) is not 0.
bool LeestAlsGetalNietNul(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i].isSpace())
        ++i;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    bool punt = false;
    for (; i < t.size() && (IsCijfer(t[i]) || (t[i] == u'.' && !punt)); ++i) {
        punt = punt || t[i] == u'.';
        if (t[i] != u'0' && t[i] != u'.')
            return true;
    }
    return false;
}

// Room for the lines a file of these bytes may give, within reason.
void Reserveer(Inleesresultaat& r, const QByteArray& bytes)
{
    r.regels.reserve(std::size_t(std::min<qsizetype>(bytes.count('\n') + 1, 16384)));
}

// A fault of the file: no line is kept.
Inleesresultaat Fout(QString wat)
{
    Inleesresultaat r;
    r.fout = std::move(wat);
    return r;
}

// A character that has no place in a statement: a control character other than the tab, or
// one of the codes Windows-1252 leaves free.
std::optional<QChar> OngeldigTeken(QStringView t)
{
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F))
            return c;
    }
    return std::nullopt;
}

// The physical lines of a text file: each ends at CR LF, CR or LF; a last line without an end
// counts. The end-of-file marks (0x1A) that may close the file are no line.
class Regels {
public:
    Regels(const QByteArray& b, qsizetype begin) : b_(b), eind_(b.size()), pos_(begin)
    {
        while (eind_ > 0 && b_[eind_ - 1] == '\x1A')
            --eind_;
    }
    // The next line's bytes; false at the end.
    bool volgende(QByteArrayView& regel)
    {
        if (pos_ >= eind_)
            return false;
        ++nummer_;
        qsizetype i = pos_;
        while (i < eind_ && b_[i] != '\r' && b_[i] != '\n')
            ++i;
        regel = QByteArrayView(b_.constData() + pos_, i - pos_);
        if (i < eind_ && b_[i] == '\r' && i + 1 < eind_ && b_[i + 1] == '\n')
            ++i;
        pos_ = i + 1;
        return true;
    }
    int nummer() const { return nummer_; }
    int procent() const { return eind_ > 0 ? int(std::min<qsizetype>(pos_, eind_) * 100 / eind_) : 100; }

private:
    const QByteArray& b_;
    qsizetype eind_;
    qsizetype pos_;
    int nummer_ = 0;
};

// Whether the text has more than `max` lines (each ending at CR LF, CR or LF, the last
// perhaps without an end), counted without reading them: one pass over the bytes.
bool MeerRegelsDan(QByteArrayView b, qsizetype max)
{
    const char* p = b.data();
    const qsizetype n = b.size();
    qsizetype regels = 0;
    constexpr qsizetype Stap = 1 << 16;
    for (qsizetype begin = 0; begin < n; begin += Stap) {
        const qsizetype eind = std::min(n, begin + Stap);
        for (qsizetype i = begin; i < eind; ++i)
            regels += (p[i] == '\n') | (p[i] == '\r' && (i + 1 == n || p[i + 1] != '\n'));
        if (regels > max)
            return true;
    }
    // A last line without its end.
    return regels + (n > 0 && p[n - 1] != '\n' && p[n - 1] != '\r') > max;
}

template <class Elk>
QString VoorElkeRegel(const QByteArray& bytes, const Leesvoortgang& voortgang, Elk&& elk)
{
    if (MeerRegelsDan(bytes, MaxBestandsregels))
        return TeveelBestandsregelsTekst();
    // A file of valid UTF-8 is read as UTF-8 (its byte-order mark left out), any other as
    // Windows-1252, as every reader of a chosen text file does.
    const bool utf8 = IsUtf8(bytes);
    Regels regels(bytes, utf8 && bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    QByteArrayView b;
    while (regels.volgende(b)) {
        const int nr = regels.nummer();
        if (voortgang && nr % 256 == 0)
            voortgang(regels.procent());
        if (b.size() > MaxTelebankregel)
            return Regel(nr, TeLang());
        const QString regel = utf8 ? QString::fromUtf8(b) : VanAnsi(b.toByteArray());
        if (const auto c = OngeldigTeken(regel))
            return Regel(nr, Teken(*c));
        QString fout = elk(regel, nr);
        if (!fout.isEmpty())
            return fout;
    }
    if (voortgang)
        voortgang(100);
    return {};
}

// The own account as ten digits, as Rabobank and MT940 give it: a text of another length is
// read as a number and zero-filled to ten digits (a longer number matches nothing).
std::optional<QString> TienCijfers(const QString& eigen)
{
    if (eigen.size() == 10)
        return eigen;
    if (common::IsIban(eigen))
        return common::IbanZonderSpaties(eigen.trimmed()); // compared by RekeningenGelijk
    const QString t = eigen.trimmed();
    if (!IsCijferTekst(t))
        return std::nullopt;
    const QString nummer = StripVoorloopnullen(t);
    if (nummer.size() > 10)
        return QString();
    return nummer.rightJustified(10, u'0');
}

} // namespace

QString VoorElkeBestandsregel(const QByteArray& bytes, const Leesvoortgang& voortgang, const Regelverwerker& elk)
{
    return VoorElkeRegel(bytes, voortgang, elk);
}

QString Kenmerktekst(const QString& kenmerk, const QString& incassant, const QString& machtiging)
{
    if (incassant.trimmed().isEmpty() && machtiging.trimmed().isEmpty())
        return kenmerk.trimmed(); // most lines: the reference alone
    QStringList delen;
    if (!kenmerk.trimmed().isEmpty())
        delen << kenmerk.trimmed();
    if (!incassant.trimmed().isEmpty())
        delen << QStringLiteral("INCASSANT: ") + incassant.simplified();
    if (!machtiging.trimmed().isEmpty())
        delen << QStringLiteral("MACHTIGING: ") + machtiging.simplified();
    return delen.join(u' ');
}

QString Regelfout(int nr, const QString& wat) { return Regel(nr, wat); }
QString OnjuistBedragTekst(const QString& bedrag) { return OnjuistBedrag(bedrag); }
QString OngeldigeDatumTekst(const QString& datum) { return OnjuisteDatum(datum); }
QString TeGrootBedragTekst() { return TeGrootBedrag(); }
QString TeVeelVeldenTekst() { return TeVeelVelden(); }
QString TeveelRegelsTekst()
{
    return QStringLiteral("het bestand heeft meer dan %1 mutaties; zo'n groot afschrift wordt niet ingelezen.")
        .arg(QLocale(QLocale::Dutch).toString(MaxAfschriftregels));
}
QString TeveelBestandsregelsTekst()
{
    return QStringLiteral("het bestand heeft meer dan %1 regels; zo'n groot afschrift wordt niet ingelezen.")
        .arg(QLocale(QLocale::Dutch).toString(MaxBestandsregels));
}

// A stored date "yyyymmdd" that is a calendar date.
bool IsDatum(const QString& t)
{
    if (t.size() != 8 || !IsCijferTekst(t))
        return false;
    auto getal = [&](int van, int lengte) {
        int n = 0;
        for (int i = van; i < van + lengte; ++i)
            n = n * 10 + (t[i].unicode() - u'0');
        return n;
    };
    return QDate::isValid(getal(0, 4), getal(4, 2), getal(6, 2));
}

std::optional<Currency> StriktBedrag(QStringView t, QStringView tekens, QString& fout)
{
    qsizetype i = 0;
    while (i < t.size() && IsCijfer(t[i]))
        ++i;
    bool goed = i > 0;
    if (goed && i < t.size() && tekens.contains(t[i])) {
        const qsizetype na = ++i;
        while (i < t.size() && IsCijfer(t[i]))
            ++i;
        goed = i > na;
    }
    if (!goed || i != t.size()) {
        fout = OnjuistBedrag(t.toString());
        return std::nullopt;
    }
    // Digits past the cent are only the zeros some banks write ("8.850").
    qsizetype teken = 0;
    while (teken < t.size() && IsCijfer(t[teken]))
        ++teken;
    if (teken < t.size())
        for (qsizetype j = teken + 3; j < t.size(); ++j)
            if (t[j] != u'0') {
                fout = QStringLiteral("het bedrag \"%1\" heeft meer dan twee decimalen.").arg(t.toString());
                return std::nullopt;
            }
    // The value from the digits checked above: the cents, the zeros past them adding nothing.
    const std::int64_t maxHeel = MaxBedrag.units();
    std::int64_t heel = 0;
    for (qsizetype j = 0; j < teken; ++j) {
        heel = heel * 10 + (t[j].unicode() - u'0');
        if (heel > maxHeel) {
            fout = TeGrootBedrag();
            return std::nullopt;
        }
    }
    std::int64_t centen = 0;
    for (qsizetype j = teken + 1; j < teken + 3; ++j)
        centen = centen * 10 + (j < t.size() ? t[j].unicode() - u'0' : 0);
    const Currency waarde = Currency::fromRaw(heel * Currency::Scale + centen * (Currency::Scale / 100));
    if (waarde > MaxBedrag) {
        fout = TeGrootBedrag();
        return std::nullopt;
    }
    return waarde;
}

namespace {

// The fields of a line cut at `scheiding`: every separator ends a field (empty ones count) and
// the text after the last one is one more field when it is not blank. Nothing for a line of
// more than 99 fields. The first field is element 0.
std::optional<std::vector<QString>> SplitsOp(const QString& regel, QChar scheiding)
{
    std::vector<QString> velden;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= regel.size(); ++i) {
        const bool einde = i == regel.size();
        if (!einde && regel[i] != scheiding)
            continue;
        QString veld = regel.mid(begin, i - begin);
        begin = i + 1;
        if (einde && veld.trimmed().isEmpty())
            break;
        if (velden.size() >= MaxVelden)
            return std::nullopt;
        velden.push_back(std::move(veld));
    }
    return velden;
}

// Field `n` (from 1), or "" when the line has fewer.
QString Veld(const std::vector<QString>& v, std::size_t n) { return n >= 1 && n <= v.size() ? v[n - 1] : QString(); }

} // namespace

bool Sommen::tel(Zijde z, Currency bedrag)
{
    Currency& som = z == Zijde::Credit ? c : d;
    const std::optional<Currency> nieuw = BedragSom(som, bedrag);
    if (nieuw)
        som = *nieuw;
    return nieuw.has_value();
}

namespace {

Zijde AlsZijde(const QString& dc) { return dc == u"C" ? Zijde::Credit : dc == u"D" ? Zijde::Debet : Zijde::Geen; }

QString Volgnummer(int n) { return QString::number(n).rightJustified(4, u'0'); }

// A line of either Rabobank file: its running number, the file's line or record number as
// its tag, the dates and the amount right-aligned, the counter account trimmed.
Afschriftregel RaboRegel(const QString& eigen, int volgnummer, int nr, Currency bedrag, const QString& dc,
                         const QString& val, const QString& boek, const QString& tegen,
                         const std::array<QString, 3>& omschrijving)
{
    Afschriftregel t;
    t.nr = Volgnummer(volgnummer);
    t.bedrag = bedrag;
    t.zijde = AlsZijde(dc.toUpper());
    t.rechts = true;
    t.valutadatum = val;
    t.boekdatum = boek;
    t.tegenrekening = tegen.trimmed();
    t.omschrijving = omschrijving;
    t.rekening = eigen;
    t.tag = QString::number(nr);
    return t;
}

// What the Rabobank readers keep of the dates they take.
struct RaboDatums {
    QString begin;
    QString laatste;
    QString eind;
    explicit RaboDatums(const std::optional<Datumfilter>& f) : laatste(f ? f->eind : QString()) {}
    void neem(const QString& boekdatum, const QString& einddatum)
    {
        if (begin.isEmpty())
            begin = boekdatum;
        if (einddatum > laatste)
            laatste = eind = einddatum;
    }
};

bool Gefilterd(const std::optional<Datumfilter>& f, const QString& datum)
{
    return f && (datum < f->begin || datum > f->eind);
}

} // namespace

Inleesresultaat LeesRabobankCsv(const QByteArray& bytes, const QString& eigenRekening,
                                const std::optional<Datumfilter>& filter, const Leesvoortgang& voortgang)
{
    const auto eigen = TienCijfers(eigenRekening);
    if (!eigen)
        return Fout(GeenGetalRekening);
    Inleesresultaat r;
    Reserveer(r, bytes);
    Sommen sommen;
    RaboDatums datums(filter);
    const QString fout = VoorElkeRegel(bytes, voortgang, [&](const QString& regel, int nr) -> QString {
        if (regel.trimmed().isEmpty())
            return {};
        const auto v = SplitsKommaVelden(regel);
        if (!v)
            return Regel(nr, TeVeelVelden());
        if (!RekeningenGelijk(Veld(*v, 1), *eigen))
            return {};
        const QString val = Veld(*v, 3);
        if (!IsDatum(val))
            return Regel(nr, OnjuisteDatum(val));
        if (Gefilterd(filter, val))
            return {};
        const QString dc = Veld(*v, 4);
        const QString dcGroot = dc.toUpper();
        if (dcGroot != u"C" && dcGroot != u"D")
            return Regel(nr, OnjuisteDC(dc));
        QString wat;
        const auto bedrag = StriktBedrag(Veld(*v, 5).trimmed(), u".", wat);
        if (!bedrag)
            return Regel(nr, wat);
        const QString boek = Veld(*v, 8);
        if (!IsDatum(boek))
            return Regel(nr, OnjuisteDatum(boek));
        if (!sommen.tel(AlsZijde(dcGroot), *bedrag))
            return Regel(nr, TeGrootTotaal());
        if (r.regels.size() >= std::size_t(MaxAfschriftregels))
            return TeveelRegelsTekst();
        r.regels.push_back(RaboRegel(*eigen, int(r.regels.size()) + 1, nr, *bedrag, dc, val, boek, Veld(*v, 6),
                                     {Veld(*v, 11), Veld(*v, 12), Veld(*v, 7)}));
        datums.neem(boek, val);
        return {};
    });
    if (!fout.isEmpty())
        return Fout(fout);
    r.begindatum = datums.begin;
    r.einddatum = datums.eind;
    return r;
}

Inleesresultaat LeesRabobankRecords(const QByteArray& bytes, const QString& eigenRekening,
                                    const std::optional<Datumfilter>& filter, const Leesvoortgang& voortgang)
{
    const auto eigen = TienCijfers(eigenRekening);
    if (!eigen)
        return Fout(GeenGetalRekening);
    const qsizetype aantal = bytes.size() / RecordLengte;
    // Whole records only; what follows the last one may only be the end of a line or the file.
    for (qsizetype i = aantal * RecordLengte; i < bytes.size(); ++i)
        if (const char c = bytes[i]; c != '\r' && c != '\n' && c != ' ' && c != '\x1A')
            return Fout(QStringLiteral("record %1 is onvolledig.").arg(aantal + 1));
    Inleesresultaat r;
    Reserveer(r, bytes);
    Sommen sommen;
    RaboDatums datums(filter);
    for (qsizetype n = 1; n <= aantal; ++n) {
        const int nr = int(n);
        if (voortgang && nr % 256 == 0)
            voortgang(int(n * 100 / aantal));
        const QString rec = VanAnsi(bytes.mid((n - 1) * RecordLengte, RecordLengte));
        auto veld = [&](int positie, int lengte) { return rec.mid(positie - 1, lengte); };
        if (!RekeningenGelijk(veld(1, 10), *eigen))
            continue;
        if (const auto c = OngeldigTeken(QStringView(rec).left(182)))
            return Fout(Record(nr, QStringLiteral("het record bevat een ongeldig teken (code %1).").arg(AnsiCode(*c))));
        const QString val = veld(14, 8);
        if (!IsDatum(val))
            return Fout(Record(nr, OnjuisteDatum(val)));
        if (Gefilterd(filter, val))
            continue;
        const QString dc = veld(22, 1);
        if (dc != u"C" && dc != u"D")
            return Fout(Record(nr, OnjuisteDC(dc)));
        // The amount stands at the start of its field, blanks around it.
        QString wat;
        const auto bedrag = StriktBedrag(veld(23, 14).trimmed(), u".", wat);
        if (!bedrag)
            return Fout(Record(nr, wat));
        const QString boek = veld(71, 8);
        if (!IsDatum(boek))
            return Fout(Record(nr, OnjuisteDatum(boek)));
        if (!sommen.tel(AlsZijde(dc), *bedrag))
            return Fout(Record(nr, TeGrootTotaal()));
        if (r.regels.size() >= std::size_t(MaxAfschriftregels))
            return Fout(TeveelRegelsTekst());
        r.regels.push_back(RaboRegel(*eigen, int(r.regels.size()) + 1, nr, *bedrag, dc, val, boek, veld(37, 10),
                                     {veld(87, 32), veld(119, 32), veld(151, 32)}));
        datums.neem(boek, boek);
    }
    if (voortgang)
        voortgang(100);
    r.begindatum = datums.begin;
    r.einddatum = datums.eind;
    return r;
}

Inleesresultaat LeesSkg(const QByteArray& bytes, const QString& eigenRekening,
                        const Leesvoortgang& voortgang)
{
    Inleesresultaat r;
    Reserveer(r, bytes);
    Sommen sommen;
    const QString fout = VoorElkeRegel(bytes, voortgang, [&](QString regel, int nr) -> QString {
        if (regel.trimmed().isEmpty())
            return {};
        regel.remove(u'"');
        const auto v = SplitsOp(regel, u';');
        if (!v)
            return Regel(nr, TeVeelVelden());
        // The same account however its number is written: "123456789" is "0123456789".
        if (!RekeningenGelijk(Veld(*v, 2), eigenRekening))
            return {};
        // dd/mm/yyyy or ddmmyyyy.
        const QString typ = Veld(*v, 3);
        QString cijfers = typ;
        cijfers.remove(u'/');
        const QString datum = cijfers.size() == 8 ? cijfers.mid(4, 4) + cijfers.mid(2, 2) + cijfers.left(2) : QString();
        if (!IsDatum(datum))
            return Regel(nr, OnjuisteDatum(typ));
        // Whole cents, a minus sign in front for money paid.
        const QString centen = Veld(*v, 4).trimmed();
        const bool af = centen.startsWith(u'-');
        const QString getal = af ? centen.mid(1) : centen;
        if (!IsCijferTekst(getal))
            return Regel(nr, OnjuistBedrag(centen));
        if (StripVoorloopnullen(getal).size() > 15)
            return Regel(nr, TeGrootBedrag());
        const Currency bedrag = Currency::fromCents(getal.toLongLong());
        if (bedrag > MaxBedrag)
            return Regel(nr, TeGrootBedrag());
        const Zijde zijde = af ? Zijde::Debet : Zijde::Credit;
        if (!sommen.tel(zijde, bedrag))
            return Regel(nr, TeGrootTotaal());
        Afschriftregel t;
        t.nr = Veld(*v, 1);
        t.bedrag = bedrag;
        t.zijde = zijde;
        t.rechts = true;
        t.zonderVraagtekens = true;
        t.valutadatum = t.boekdatum = datum;
        t.rekening = eigenRekening;
        const QString zes = Veld(*v, 6);
        if (IsCijferTekst(zes.left(10))) {
            t.tegenrekening = zes.left(10);
            t.omschrijving[0] = zes.mid(10).trimmed();
        } else {
            t.omschrijving[0] = zes;
        }
        if (r.regels.size() >= std::size_t(MaxAfschriftregels))
            return TeveelRegelsTekst();
        r.regels.push_back(std::move(t));
        return {};
    });
    if (!fout.isEmpty())
        return Fout(fout);
    return r;
}

Inleesresultaat LeesGiro(const QByteArray& bytes, const QString& eigenRekening,
                         const Leesvoortgang& voortgang)
{
    Inleesresultaat r;
    Reserveer(r, bytes);
    Sommen sommen;
    const QString fout = VoorElkeRegel(bytes, voortgang, [&](const QString& regel, int nr) -> QString {
        const RegelVelden v = SplitsCSVRegel(regel);
        if (!RekeningenGelijk(v[1], eigenRekening))
            return {};
        const QString datum = v[2];
        if (!IsDatum(datum))
            return Regel(nr, OnjuisteDatum(datum));
        QString wat;
        const auto bedrag = StriktBedrag(v[8].trimmed(), u",.", wat);
        if (!bedrag)
            return Regel(nr, wat);
        const Zijde zijde = v[9] == u"B" ? Zijde::Credit : Zijde::Debet;
        if (!sommen.tel(zijde, *bedrag))
            return Regel(nr, TeGrootTotaal());
        Afschriftregel t;
        t.nr = QString::number(r.regels.size() + 1);
        t.bedrag = *bedrag;
        t.zijde = zijde;
        t.valutadatum = t.boekdatum = datum;
        t.rekening = eigenRekening;
        if (LeestAlsGetalNietNul(v[5]))
            t.tegenrekening = v[5];
        t.omschrijving[0] = v[6];
        t.omschrijving[1] = v[11];
        if (r.regels.size() >= std::size_t(MaxAfschriftregels))
            return TeveelRegelsTekst();
        r.regels.push_back(std::move(t));
        return {};
    });
    if (!fout.isEmpty())
        return Fout(fout);
    return r;
}

Inleesresultaat LeesTelebankgegevens(BankFormaat formaat, const QByteArray& bytes,
                                     const QString& eigenRekening, const std::optional<Datumfilter>& filter,
                                     const Leesvoortgang& voortgang)
{
    // Today's statements: CAMT.053 from any bank, MT940 from Rabobank too.
    if (formaat != BankFormaat::Geen && IsXmlBestand(bytes))
        return LeesCamt053(bytes, eigenRekening, voortgang);
    switch (formaat) {
    case BankFormaat::Rabobank:
        if (IsMt940Bestand(bytes))
            return LeesMt940(bytes, eigenRekening, voortgang);
        // The CSV file begins with a double quote (after a UTF-8 byte-order mark perhaps); any
        // other file is the one of records.
        if (bytes.startsWith('"') || bytes.startsWith("\xEF\xBB\xBF\""))
            return LeesRabobankCsv(bytes, eigenRekening, filter, voortgang);
        return LeesRabobankRecords(bytes, eigenRekening, filter, voortgang);
    case BankFormaat::Skg:
        return LeesSkg(bytes, eigenRekening, voortgang);
    case BankFormaat::Giro:
        return LeesGiro(bytes, eigenRekening, voortgang);
    case BankFormaat::Ing:
    case BankFormaat::AbnAmro:
        return LeesMt940(bytes, eigenRekening, voortgang);
    case BankFormaat::Geen:
        break;
    }
    return {};
}

Telebankbestand LeesTelebankbestand(const QString& pad)
{
    Telebankbestand b;
    GelezenBestand f = LeesGewoonBestand(pad, MaxTelebankbestand);
    switch (f.uitkomst) {
    case GelezenBestand::Uitkomst::Gelezen:
        b.inhoud = std::move(f.inhoud);
        break;
    case GelezenBestand::Uitkomst::Ontbreekt:
        b.bestaatNiet = true;
        b.fout = QStringLiteral("Het bestand \"%1\" bestaat niet.").arg(pad);
        break;
    case GelezenBestand::Uitkomst::Onleesbaar:
        b.fout = QStringLiteral("Het bestand kan niet worden gelezen: ") + f.fout;
        break;
    case GelezenBestand::Uitkomst::GeenBestand:
    case GelezenBestand::Uitkomst::TeGroot:
        b.weigering = BestandWeigering(pad, f);
        b.fout = b.weigering ? b.weigering->melding : Reden(f);
        break;
    }
    return b;
}

} // namespace tv::banking
