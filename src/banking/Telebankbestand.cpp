#include "banking/Telebankbestand.h"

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
#include <QtCore/QHash>
#include <algorithm>

namespace tv::banking {

using namespace tv::common;

namespace {

constexpr int RecordLengte = 280;
const QString Onbekend = QStringLiteral("???");

bool IsCijfer(QChar c) { return c >= u'0' && c <= u'9'; }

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
// Ends the read of an MT940 file at its refusal (no fault text).
const QString Geweigerd = QStringLiteral("geweigerd");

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

// The number at the start of the text (blanks before it skipped) when it is a whole number
// of at most four digits, as 25 for "25", "+025" and "25.0"; 0 for a text without a number;
// -1 for any other number.
int HeelGetalVooraan(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i].isSpace())
        ++i;
    bool negatief = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negatief = t[i++] == u'-';
    int waarde = 0, cijfers = 0;
    for (; i < t.size() && IsCijfer(t[i]); ++i) {
        waarde = waarde * 10 + (t[i].unicode() - u'0');
        if (waarde > 0 && ++cijfers > 4)
            return -1;
    }
    if (i < t.size() && t[i] == u'.')
        for (++i; i < t.size() && IsCijfer(t[i]); ++i)
            if (t[i] != u'0')
                return -1;
    return negatief && waarde != 0 ? -1 : waarde;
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

// Every line of the file decoded and checked (its length, its characters), handed to `elk`
// with its number; `elk` gives a fault text to stop the read. A read in progress reports
// itself now and then.
template <class Elk>
QString VoorElkeRegel(const QByteArray& bytes, const Leesvoortgang& voortgang, Elk&& elk)
{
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
    const auto waarde = Currency::fromPlainText(t.toString());
    if (!waarde || *waarde > MaxBedrag) {
        fout = TeGrootBedrag();
        return std::nullopt;
    }
    return waarde->roundedHalfAwayFromZero(2);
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

bool Sommen::tel(const QString& dc, Currency bedrag)
{
    Currency& som = dc == u"C" ? c : d;
    const std::optional<Currency> nieuw = BedragSom(som, bedrag);
    if (nieuw)
        som = *nieuw;
    return nieuw.has_value();
}

Telebankregel NieuweRegel(bool onbekend)
{
    Telebankregel r;
    if (onbekend)
        for (int k : {Kol::Koppeling, Kol::Grbrek, Kol::Relatienr, Kol::Factuurnr})
            r[k] = Onbekend;
    return r;
}

namespace {

// A date as the list shows it; a statement's lines share a few dates.
QString DatumTekst(const QString& datum, bool rechts)
{
    thread_local QHash<QString, QString> bekend[2];
    QHash<QString, QString>& b = bekend[rechts ? 1 : 0];
    if (const auto it = b.constFind(datum); it != b.constEnd())
        return *it;
    if (b.size() >= 512)
        b.clear();
    return *b.insert(datum, rechts ? Rechts15(FormatDatum(datum)) : FormatDatum(datum));
}

} // namespace

void ZetDatums(Telebankregel& r, const QString& val, const QString& boek, bool rechts)
{
    r.valDatum = val;
    r.boekDatum = boek;
    r[Kol::ValDatum] = DatumTekst(val, rechts);
    r[Kol::BoekDatum] = boek == val ? r[Kol::ValDatum] : DatumTekst(boek, rechts);
}

namespace {

QString Volgnummer(int n) { return QString::number(n).rightJustified(4, u'0'); }

// A line of either Rabobank file: its running number, the file's line or record number as
// its tag, the dates and the amount right-aligned, the counter account trimmed.
Telebankregel RaboRegel(const Session& s, int volgnummer, int nr, Currency bedrag, const QString& dc,
                        const QString& val, const QString& boek, const QString& tegen,
                        const std::array<QString, 3>& omschrijving)
{
    Telebankregel t = NieuweRegel();
    t[Kol::Nr] = Volgnummer(volgnummer);
    t.bedrag = bedrag;
    t[Kol::Bedrag] = Rechts15(FormatBedrag(s, bedrag));
    t[Kol::DC] = dc;
    ZetDatums(t, val, boek, true);
    t[Kol::Tegenrekening] = tegen.trimmed();
    t[Kol::Omschrijving1] = omschrijving[0];
    t[Kol::Omschrijving2] = omschrijving[1];
    t[Kol::Omschrijving3] = omschrijving[2];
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

Inleesresultaat LeesRabobankCsv(const Session& s, const QByteArray& bytes, const QString& eigenRekening,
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
        if (!sommen.tel(dcGroot, *bedrag))
            return Regel(nr, TeGrootTotaal());
        r.regels.push_back(RaboRegel(s, int(r.regels.size()) + 1, nr, *bedrag, dc, val, boek, Veld(*v, 6),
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

Inleesresultaat LeesRabobankRecords(const Session& s, const QByteArray& bytes, const QString& eigenRekening,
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
        if (!sommen.tel(dc, *bedrag))
            return Fout(Record(nr, TeGrootTotaal()));
        r.regels.push_back(RaboRegel(s, int(r.regels.size()) + 1, nr, *bedrag, dc, val, boek, veld(37, 10),
                                     {veld(87, 32), veld(119, 32), veld(151, 32)}));
        datums.neem(boek, boek);
    }
    if (voortgang)
        voortgang(100);
    r.begindatum = datums.begin;
    r.einddatum = datums.eind;
    return r;
}

Inleesresultaat LeesSkg(const Session& s, const QByteArray& bytes, const QString& eigenRekening,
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
        const QString dc = af ? QStringLiteral("D") : QStringLiteral("C");
        if (!sommen.tel(dc, bedrag))
            return Regel(nr, TeGrootTotaal());
        Telebankregel t = NieuweRegel(false);
        t[Kol::Nr] = Veld(*v, 1);
        t.bedrag = bedrag;
        t[Kol::Bedrag] = Rechts15(FormatBedrag(s, bedrag));
        t[Kol::DC] = dc;
        ZetDatums(t, datum, datum, true);
        const QString zes = Veld(*v, 6);
        if (IsCijferTekst(zes.left(10))) {
            t[Kol::Tegenrekening] = Rechts15(zes.left(10));
            t[Kol::Omschrijving1] = zes.mid(10).trimmed();
        } else {
            t[Kol::Omschrijving1] = zes;
        }
        r.regels.push_back(std::move(t));
        return {};
    });
    if (!fout.isEmpty())
        return Fout(fout);
    return r;
}

Inleesresultaat LeesGiro(const Session& s, const QByteArray& bytes, const QString& eigenRekening,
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
        const QString dc = v[9] == u"B" ? QStringLiteral("C") : QStringLiteral("D");
        if (!sommen.tel(dc, *bedrag))
            return Regel(nr, TeGrootTotaal());
        Telebankregel t = NieuweRegel();
        t[Kol::Nr] = QString::number(r.regels.size() + 1);
        t.bedrag = *bedrag;
        t[Kol::Bedrag] = FormatBedrag(s, *bedrag);
        t[Kol::DC] = dc;
        ZetDatums(t, datum, datum, false);
        if (LeestAlsGetalNietNul(v[5]))
            t[Kol::Tegenrekening] = v[5];
        t[Kol::Omschrijving1] = v[6];
        t[Kol::Omschrijving2] = v[11];
        r.regels.push_back(std::move(t));
        return {};
    });
    if (!fout.isEmpty())
        return Fout(fout);
    return r;
}

Mt940Subvelden LeesMt940Subvelden(const QString& tekst)
{
    // The codes of the banks' structured :86:; a value runs to the next "/" that opens a code.
    static const QStringList codes{
        QStringLiteral("TRTP"), QStringLiteral("IBAN"), QStringLiteral("BIC"),  QStringLiteral("NAME"),
        QStringLiteral("REMI"), QStringLiteral("EREF"), QStringLiteral("ORDP"), QStringLiteral("BENM"),
        QStringLiteral("CSID"), QStringLiteral("MARF"), QStringLiteral("PREF"), QStringLiteral("RTRN"),
        QStringLiteral("ID"),   QStringLiteral("ADDR"), QStringLiteral("USTD"), QStringLiteral("STRD"),
        QStringLiteral("CUR"),  QStringLiteral("ISSR"), QStringLiteral("PURP"), QStringLiteral("SVCL"),
        QStringLiteral("CDTRREF"), QStringLiteral("CDTRREFTP"), QStringLiteral("CD"), QStringLiteral("ULTC"),
        QStringLiteral("ULTD"), QStringLiteral("IREF"), QStringLiteral("OCMT"), QStringLiteral("CNTP")};
    auto codeOp = [&](qsizetype i) -> QString {
        if (tekst[i] != u'/')
            return {};
        for (const QString& c : codes)
            if (QStringView(tekst).mid(i + 1).startsWith(c) && i + 1 + c.size() < tekst.size() &&
                tekst[i + 1 + c.size()] == u'/')
                return c;
        return {};
    };
    Mt940Subvelden uit;
    QString code, waarde;
    bool iets = false;
    auto sluit = [&] {
        if (code.isEmpty())
            return;
        QString w = waarde;
        while (w.endsWith(u'/'))
            w.chop(1);
        while (w.startsWith(u'/'))
            w.remove(0, 1);
        w = w.trimmed();
        if (code == u"IBAN")
            uit.iban = IbanZonderSpaties(w);
        else if (code == u"NAME" && uit.naam.isEmpty())
            uit.naam = w;
        else if ((code == u"REMI" || code == u"USTD") && !w.isEmpty())
            uit.omschrijving = w;
        else if ((code == u"CUR" || code == u"CDTRREF") && !w.isEmpty())
            uit.referentie = w;
        else if (code == u"EREF" && w != u"NOTPROVIDED")
            uit.eindeTotEinde = w;
        else if (code == u"TRTP")
            uit.soort = w;
        else if (code == u"CNTP" && !w.isEmpty()) {
            // ABN AMRO's counterparty: account/BIC/name/place.
            const QStringList d = w.split(u'/');
            uit.iban = IbanZonderSpaties(d.value(0));
            if (uit.naam.isEmpty())
                uit.naam = d.value(2).trimmed();
        }
        iets = true;
    };
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (const QString c = codeOp(i); !c.isEmpty()) {
            sluit();
            code = c;
            waarde.clear();
            // On to the code's closing "/", which may open the next code ("/REMI/USTD//…").
            i += c.size();
            continue;
        }
        if (!code.isEmpty())
            waarde += tekst[i];
    }
    sluit();
    uit.gestructureerd = iets;
    return uit;
}

namespace {

// The account of a :25: without the currency a bank may put after it ("NL44RABO0123456789EUR",
// "0123456789 EUR").
QString Mt940Rekening(const QString& waarde)
{
    QString t = waarde.trimmed();
    if (t.size() > 3) {
        const QString munt = t.right(3);
        if (munt[0].isLetter() && munt[1].isLetter() && munt[2].isLetter())
            t = t.left(t.size() - 3).trimmed();
    }
    return IbanZonderSpaties(t);
}

// An own account the readers can compare: an IBAN, or an old number of digits.
bool IsVergelijkbaar(const QString& eigen)
{
    return IsIban(eigen) || TienCijfers(eigen).has_value();
}

// A balance of :60F: or :62F:: "C100103EUR1000,00".
std::optional<Currency> Mt940Saldo(const QString& waarde)
{
    const QString w = waarde.trimmed();
    if (w.size() < 11 || (w[0] != u'C' && w[0] != u'D'))
        return std::nullopt;
    const GelezenBedrag b = HaalBedragUitTekst(w.mid(10));
    if (b.BedragEindPositie == 0 || b.teGroot)
        return std::nullopt;
    return w[0] == u'D' ? -b.bedrag : b.bedrag;
}

} // namespace

Inleesresultaat LeesMt940(const Session& s, const QByteArray& bytes, const QString& eigenRekening,
                          const Leesvoortgang& voortgang)
{
    if (!IsVergelijkbaar(eigenRekening.trimmed()))
        return Fout(GeenGetalRekening);
    Inleesresultaat r;
    Reserveer(r, bytes);
    bool eersteRekening = true; // the first :25: is still to come
    bool overslaan = false;     // the statement under way is of another account
    QString referentie;         // the last :20:
    QString afschrift;          // the statement number of the last :28C:
    QString rekening;           // the account of the last :25:
    int positie = 0;            // the place of the last :61: in its statement
    int veld = 0;               // the tag whose field a line without a tag continues
    bool saldoGezien = false;
    QString gestructureerd;     // a structured :86: with its continuation lines
    auto sluit86 = [&] {
        if (gestructureerd.isEmpty() || r.regels.empty())
            return;
        Telebankregel& t = r.regels.back();
        const Mt940Subvelden v = LeesMt940Subvelden(gestructureerd);
        gestructureerd.clear();
        if (!v.iban.isEmpty())
            t[Kol::Tegenrekening] = v.iban;
        t.naam = v.naam;
        t.eindeTotEinde = v.eindeTotEinde;
        t.referentie = v.referentie;
        t[Kol::Omschrijving1] = v.omschrijving;
        t[Kol::Omschrijving2] = v.naam;
        t[Kol::Omschrijving3] = !v.referentie.isEmpty() ? v.referentie : v.eindeTotEinde;
    };
    const QString fout = VoorElkeRegel(bytes, voortgang, [&](QString regel, int nr) -> QString {
        const QString ruw = regel;
        regel.remove(u'"');
        const QString getrimd = regel.trimmed();
        if (getrimd.isEmpty() || getrimd.compare(u"-xxx", Qt::CaseInsensitive) == 0)
            return {};
        if (!getrimd.startsWith(u':')) {
            // A line without a tag continues the field before it: the counterparty's account
            // under a :61: (Rabobank), the rest of a structured :86:.
            if (getrimd == u"-")
                veld = 0;
            else if (veld == 61 && !overslaan && !r.regels.empty() && IsIban(getrimd.section(u' ', 0, 0)))
                r.regels.back()[Kol::Tegenrekening] = IbanZonderSpaties(getrimd.section(u' ', 0, 0));
            else if (veld == 86 && !gestructureerd.isEmpty())
                gestructureerd += ruw.trimmed();
            return {};
        }
        const auto v = SplitsOp(regel, u':');
        if (!v)
            return Regel(nr, TeVeelVelden());
        const QString tag = Veld(*v, 2).trimmed().toLower();
        const QString waarde = Veld(*v, 3);
        const int nummer = HeelGetalVooraan(tag);
        sluit86();
        veld = nummer;
        if (nummer == 20) {
            referentie = waarde.trimmed();
            afschrift.clear();
            positie = 0;
        } else if (nummer == 25) {
            rekening = Mt940Rekening(waarde);
            const bool eigenAfschrift = RekeningenGelijk(rekening, eigenRekening);
            if (eersteRekening && !eigenAfschrift)
                return Geweigerd;
            eersteRekening = false;
            overslaan = !eigenAfschrift;
            positie = 0;
        } else if (tag == u"28c" || tag == u"28") {
            afschrift = waarde.trimmed();
            positie = 0;
        } else if ((tag == u"60f" || tag == u"62f") && !overslaan) {
            const auto saldo = Mt940Saldo(waarde);
            if (!saldo)
                return Regel(nr, QStringLiteral("het saldo \"%1\" is onjuist.").arg(waarde.trimmed()));
            if (tag == u"62f")
                r.eindsaldo = saldo;
            else if (!saldoGezien)
                r.beginsaldo = saldo;
            saldoGezien = true;
        } else if (nummer == 61 && !overslaan) {
            // Value date YYMMDD, an entry date MMDD perhaps, the mark (RC and RD reverse), a
            // funds-code letter perhaps, then the amount.
            const QString w = waarde.trimmed();
            const QString datum = QStringLiteral("20") + w.left(6);
            if (w.size() < 6 || !IsCijferTekst(w.left(6)) || !IsDatum(datum))
                return Regel(nr, OnjuisteDatum(w.left(6)));
            qsizetype p = 6;
            QString boekdatum = datum;
            if (IsCijferTekst(w.mid(p, 4)) && w.mid(p, 4).size() == 4) {
                // The entry date has no year: the value date's, or the one next to it.
                const int jaar = datum.left(4).toInt();
                QString kandidaat = QString::number(jaar) + w.mid(p, 4);
                if (w.mid(p, 2) == u"01" && datum.mid(4, 2) == u"12")
                    kandidaat = QString::number(jaar + 1) + w.mid(p, 4);
                else if (w.mid(p, 2) == u"12" && datum.mid(4, 2) == u"01")
                    kandidaat = QString::number(jaar - 1) + w.mid(p, 4);
                if (IsDatum(kandidaat))
                    boekdatum = kandidaat;
                p += 4;
            }
            QString dc;
            if (w.mid(p, 2) == u"RC") {
                dc = QStringLiteral("D");
                p += 2;
            } else if (w.mid(p, 2) == u"RD") {
                dc = QStringLiteral("C");
                p += 2;
            } else if (w.mid(p, 1) == u"C" || w.mid(p, 1) == u"D") {
                dc = w.mid(p, 1);
                p += 1;
            } else {
                return Regel(nr, OnjuisteDC(w.mid(p, 1)));
            }
            const qsizetype na = p;
            if (p < w.size() && w[p].isLetter())
                ++p;
            const GelezenBedrag b = HaalBedragUitTekst(w.mid(p));
            if (b.teGroot)
                return Regel(nr, TeGrootBedrag());
            if (b.BedragEindPositie == 0)
                return Regel(nr, OnjuistBedrag(w.mid(na)));
            ++positie;
            Telebankregel t = NieuweRegel();
            t[Kol::Nr] = afschrift;
            t.bedrag = b.bedrag;
            t[Kol::Bedrag] = FormatBedrag(s, b.bedrag);
            t[Kol::DC] = dc;
            ZetDatums(t, datum, boekdatum, false);
            // The statement by its number; by its :20: only when it has none, for a bank may
            // give the same statement another :20: in every download.
            t.kenmerk = QStringLiteral("MT940|%1|%2|%3|%4|%5%6")
                            .arg(rekening, afschrift.isEmpty() ? u':' + referentie : afschrift,
                                 QString::number(positie), boekdatum, dc, QString::number(b.bedrag.raw()));
            r.regels.push_back(std::move(t));
        } else if (nummer == 86 && !overslaan && !r.regels.empty()) {
            // Structured subfields: the whole text after the tag, continuation lines and all.
            const QString geheel = ruw.trimmed().section(u':', 2);
            if (geheel.startsWith(u'/') && LeesMt940Subvelden(geheel).gestructureerd) {
                gestructureerd = geheel;
                return {};
            }
            Telebankregel& laatste = r.regels.back();
            for (int k : {Kol::Omschrijving1, Kol::Omschrijving2, Kol::Omschrijving3})
                if (laatste[k].isEmpty()) {
                    laatste[k] = waarde.trimmed();
                    break;
                }
        }
        return {};
    });
    if (fout == Geweigerd) {
        Inleesresultaat geweigerd;
        geweigerd.rekeningGeweigerd = true;
        return geweigerd;
    }
    if (!fout.isEmpty())
        return Fout(fout);
    sluit86();
    return r;
}

Inleesresultaat LeesTelebankgegevens(const Session& s, BankFormaat formaat, const QByteArray& bytes,
                                     const QString& eigenRekening, const std::optional<Datumfilter>& filter,
                                     const Leesvoortgang& voortgang)
{
    // Today's statements: CAMT.053 from any bank, MT940 from Rabobank too.
    if (formaat != BankFormaat::Geen && IsXmlBestand(bytes))
        return LeesCamt053(s, bytes, eigenRekening, voortgang);
    switch (formaat) {
    case BankFormaat::Rabobank:
        if (bytes.startsWith(":940:") || bytes.startsWith(":20:"))
            return LeesMt940(s, bytes, eigenRekening, voortgang);
        // The CSV file begins with a double quote (after a UTF-8 byte-order mark perhaps); any
        // other file is the one of records.
        if (bytes.startsWith('"') || bytes.startsWith("\xEF\xBB\xBF\""))
            return LeesRabobankCsv(s, bytes, eigenRekening, filter, voortgang);
        return LeesRabobankRecords(s, bytes, eigenRekening, filter, voortgang);
    case BankFormaat::Skg:
        return LeesSkg(s, bytes, eigenRekening, voortgang);
    case BankFormaat::Giro:
        return LeesGiro(s, bytes, eigenRekening, voortgang);
    case BankFormaat::Ing:
    case BankFormaat::AbnAmro:
        return LeesMt940(s, bytes, eigenRekening, voortgang);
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
        b.fout = Reden(f);
        break;
    }
    return b;
}

} // namespace tv::banking
