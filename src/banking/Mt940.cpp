// The MT940 reader: the statements of a file as the Dutch banks write them, every :61: of the
// journal's account with its :86: as one line.
#include "banking/Leesregels.h"
#include "banking/Telebankbestand.h"
#include "banking/Telebanktekst.h"
#include "common/Bankrekening.h"
#include "common/Ansi.h"
#include "common/Bedrag.h"
#include "common/Tekst.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>

namespace tv::banking {

using namespace tv::common;

namespace {

// The width of an MT940 line: a text that fills it goes on, unbroken, on the next line.
constexpr int Regelbreedte = 65;

bool IsLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// A giro number as the old files write it: "P" and its digits ("P004500018").
bool Gironummer(const QString& w)
{
    static const QRegularExpression giro(QStringLiteral("^P\\d{1,10}$"));
    return giro.match(w.trimmed()).hasMatch();
}

// An account written as an IBAN: two letters, two digits and then letters and digits, 15 to 34
// in all. A name ("belastingdienst", "j blom") is none.
bool IbanVorm(const QString& woord)
{
    const QString x = woord.trimmed().toUpper();
    if (x.size() < 15 || x.size() > 34 || !IsLetter(x[0]) || !IsLetter(x[1]) || !IsCijfer(x[2]) || !IsCijfer(x[3]))
        return false;
    for (QChar c : x)
        if (!IsCijfer(c) && !IsLetter(c))
            return false;
    return true;
}

// An old Dutch bank number as a word: 9 or 10 digits, perhaps grouped by full stops, not only
// zeros; its digits.
QString OudNummer(const QString& woord)
{
    QString c = woord.trimmed();
    c.remove(u'.');
    if (c.size() < 9 || c.size() > 10 || !IsCijferTekst(c) || StripVoorloopnullen(c).isEmpty())
        return {};
    return c;
}

// A counter account as the program keeps one: an IBAN without spaces in upper case, an old
// number as digits; "" for a word that is neither.
QString AlsRekening(const QString& woord)
{
    if (IbanVorm(woord))
        return IbanZonderSpaties(woord.trimmed());
    return OudNummer(woord);
}

// An own account that is one: a valid IBAN, or an old number that is more than zeros.
bool GeldigeRekening(const QString& r)
{
    if (IsIban(r))
        return !IbanFout(r).has_value();
    QString c = r;
    c.remove(u'.').remove(u' ');
    return !StripVoorloopnullen(c).isEmpty();
}

// A BIC: four letters of the bank, two of the country, two of the place, perhaps three more.
bool BicVorm(const QString& w)
{
    const QString x = w.trimmed().toUpper();
    if (x.size() != 8 && x.size() != 11)
        return false;
    for (int i = 0; i < 6; ++i)
        if (!IsLetter(x[i]))
            return false;
    for (QChar c : x)
        if (!IsLetter(c) && !IsCijfer(c))
            return false;
    return true;
}

// The account of a :25:: without the currency a bank may put after it ("NL44RABO0123456789EUR",
// "0123456789 EUR"), without the bank's name in front ("TRIODOSBANK/0390123456") and without
// the spaces of a grouped IBAN.
QString Mt940Rekening(const QString& waarde)
{
    QString t = waarde.trimmed();
    if (t.size() > 3) {
        const QString munt = t.right(3);
        if (munt[0].isLetter() && munt[1].isLetter() && munt[2].isLetter() && (t.size() == 3 || !t[t.size() - 4].isLetter()))
            t = t.left(t.size() - 3).trimmed();
    }
    if (const qsizetype streep = t.lastIndexOf(u'/'); streep >= 0)
        t = t.mid(streep + 1).trimmed();
    return IsIban(t) ? IbanZonderSpaties(t) : t;
}

// A balance (:60F:, :60M:, :62F:, :62M:): mark, date, currency and amount ("C100103EUR1000,00").
struct Saldo {
    Currency bedrag;
    QString valuta;
};

// An MT940 amount: digits, the decimal comma and at most two digits after it. The banks also
// write a whole amount without its comma (Knab: "500NTRF") and, in old Rabobank files, a
// decimal point ("300.00"); nothing else is an amount. `type`: the amount of a :61:, which the
// transaction type follows (N, F or S and three more characters).
std::optional<Currency> Mt940Bedrag(QStringView t, qsizetype& p, QString& fout, bool type)
{
    const qsizetype begin = p;
    while (p < t.size() && IsCijfer(t[p]))
        ++p;
    const qsizetype cijfers = p - begin;
    auto onjuist = [&] {
        fout = OnjuistBedragTekst(t.mid(begin).toString());
        return std::nullopt;
    };
    if (cijfers == 0)
        return onjuist();
    qsizetype na = p;
    const bool komma = p < t.size() && t[p] == u',';
    if (komma || (p < t.size() && t[p] == u'.')) {
        ++p;
        na = p;
        while (p < t.size() && IsCijfer(t[p]))
            ++p;
        if (p - na > 2) {
            if (!komma)
                return onjuist();
            fout = QStringLiteral("het bedrag \"%1\" heeft meer dan twee decimalen.").arg(t.mid(begin, p - begin).toString());
            return std::nullopt;
        }
    }
    if (type ? p >= t.size() || (t[p] != u'N' && t[p] != u'F' && t[p] != u'S') : p != t.size())
        return onjuist();
    QString tekst = t.mid(begin, cijfers).toString();
    while (tekst.size() > 1 && tekst.startsWith(u'0'))
        tekst.remove(0, 1);
    if (tekst.size() > 15) {
        fout = TeGrootBedragTekst();
        return std::nullopt;
    }
    QString centen = t.mid(na, p - na).toString();
    while (centen.size() < 2)
        centen += u'0';
    const auto bedrag = Currency::fromPlainText(tekst + u'.' + centen);
    if (!bedrag || *bedrag > MaxBedrag) {
        fout = TeGrootBedragTekst();
        return std::nullopt;
    }
    return bedrag;
}

std::optional<Saldo> Mt940Saldo(const QString& waarde, QString& fout)
{
    const QString w = waarde.trimmed();
    if (w.size() < 11 || (w[0] != u'C' && w[0] != u'D') || !IsCijferTekst(w.mid(1, 6))) {
        fout = QStringLiteral("het saldo \"%1\" is onjuist.").arg(w);
        return std::nullopt;
    }
    qsizetype p = 10;
    QString wat;
    const auto b = Mt940Bedrag(w, p, wat, false);
    if (!b) {
        fout = QStringLiteral("het saldo \"%1\" is onjuist.").arg(w);
        return std::nullopt;
    }
    return Saldo{w[0] == u'D' ? -*b : *b, w.mid(7, 3).toUpper()};
}

// A :61: taken apart: value date, entry date, mark (RC and RD are reversals), funds code,
// amount, transaction type, the reference for the account owner, the bank's reference after
// "//" and what follows the reference on the line.
struct Veld61 {
    QString valutadatum, boekdatum;
    Zijde zijde = Zijde::Geen;
    bool storno = false; // RC or RD
    Currency bedrag;
    QString klantreferentie, bankreferentie, aanvulling;
};

std::optional<Veld61> Lees61(const QString& waarde, QString& fout)
{
    const QString w = waarde.trimmed();
    Veld61 v;
    v.valutadatum = QStringLiteral("20") + w.left(6);
    if (w.size() < 6 || !IsCijferTekst(w.left(6)) || !IsDatum(v.valutadatum)) {
        fout = OngeldigeDatumTekst(w.left(6));
        return std::nullopt;
    }
    qsizetype p = 6;
    v.boekdatum = v.valutadatum;
    if (w.size() >= p + 4 && IsCijferTekst(w.mid(p, 4))) {
        // The entry date has no year: the value date's, or the one next to it across a new year.
        const int jaar = v.valutadatum.left(4).toInt();
        const QString maand = w.mid(p, 2), valutamaand = v.valutadatum.mid(4, 2);
        const int boekjaar = maand == u"01" && valutamaand == u"12"   ? jaar + 1
                             : maand == u"12" && valutamaand == u"01" ? jaar - 1
                                                                       : jaar;
        const QString kandidaat = QString::number(boekjaar) + w.mid(p, 4);
        if (!IsDatum(kandidaat)) {
            fout = OngeldigeDatumTekst(w.mid(p, 4));
            return std::nullopt;
        }
        v.boekdatum = kandidaat;
        p += 4;
    }
    if (w.mid(p, 2) == u"RC") {
        v.zijde = Zijde::Debet;
        v.storno = true;
        p += 2;
    } else if (w.mid(p, 2) == u"RD") {
        v.zijde = Zijde::Credit;
        v.storno = true;
        p += 2;
    } else if (w.mid(p, 1) == u"C" || w.mid(p, 1) == u"D") {
        v.zijde = w[p] == u'C' ? Zijde::Credit : Zijde::Debet;
        p += 1;
    } else {
        fout = QStringLiteral("de debet/credit-aanduiding \"%1\" is onjuist (verwacht: C, D, RC of RD).")
                   .arg(w.mid(p, w.mid(p, 1) == u"R" ? 2 : 1));
        return std::nullopt;
    }
    // The funds code: the third letter of a currency, before an amount with its decimal comma.
    // A letter before digits without one is the transaction type of a line that lacks its
    // amount ("CN078NONREF"), which is refused as every amount that is none.
    if (p + 1 < w.size() && IsLetter(w[p]) && IsCijfer(w[p + 1])) {
        qsizetype q = p + 1;
        while (q < w.size() && IsCijfer(w[q]))
            ++q;
        if (q < w.size() && (w[q] == u',' || w[q] == u'.'))
            ++p;
    }
    const auto bedrag = Mt940Bedrag(w, p, fout, true);
    if (!bedrag)
        return std::nullopt;
    v.bedrag = *bedrag;
    const QString rest = w.mid(p + 4);
    if (const qsizetype dubbel = rest.indexOf(QStringLiteral("//")); dubbel >= 0) {
        v.klantreferentie = rest.left(dubbel).trimmed();
        v.bankreferentie = rest.mid(dubbel + 2).trimmed();
    } else {
        v.klantreferentie = rest.left(16).trimmed();
        v.aanvulling = rest.mid(16).trimmed();
    }
    return v;
}

// ---- the :86:

// The physical lines of a field as one text. Subfields (structured codes, Triodos' >NN) are
// cut at a fixed width by the banks, so their lines join as they stand; a free text's lines
// join with a blank where a line ended before the full width of 65 characters (the first
// line's counted after its tag), and every run of blanks becomes one.
QString Samengevoegd(const QStringList& regels, bool subvelden)
{
    QString uit;
    for (int i = 0; i < regels.size(); ++i) {
        const QString& r = regels[i];
        if (i > 0 && !subvelden && regels[i - 1].size() < Regelbreedte)
            uit += u' ';
        uit += r;
    }
    return subvelden ? uit.trimmed() : uit.simplified();
}

// What a :86: tells of its line.
struct Tekst86 {
    QString rekening, naam, omschrijving, referentie, eindeTotEinde;
    QString incassant, machtiging; // a collection's creditor identifier and mandate
    QString batch;
    bool terug = false;
};

// Triodos: "000>10<account>>20…>29 the text in parts>31<own account>"; an IBAN may stand in
// one of the text parts, after the BIC.
std::optional<Tekst86> LeesTriodos(const QString& t)
{
    static const QRegularExpression code(QStringLiteral(">(\\d\\d)"));
    if (!QRegularExpression(QStringLiteral("^\\d*>\\d\\d")).match(t).hasMatch())
        return std::nullopt;
    Tekst86 uit;
    QString tekst;
    auto it = code.globalMatch(t);
    std::vector<std::pair<int, QString>> delen;
    qsizetype vorige = -1;
    int vorigeCode = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        if (vorige >= 0)
            delen.emplace_back(vorigeCode, t.mid(vorige, m.capturedStart() - vorige));
        vorigeCode = m.captured(1).toInt();
        vorige = m.capturedEnd();
    }
    if (vorige >= 0)
        delen.emplace_back(vorigeCode, t.mid(vorige));
    // The text parts are cut at 27 characters; one that ends before ended at a blank.
    constexpr int Deelbreedte = 27;
    for (const auto& [nr, waarde] : delen) {
        if (nr == 10) {
            uit.rekening = OudNummer(waarde).isEmpty() && !IbanVorm(waarde) ? QString() : AlsRekening(waarde);
        } else if (nr >= 20 && nr <= 29) {
            if (uit.rekening.isEmpty() && IbanVorm(waarde))
                uit.rekening = AlsRekening(waarde);
            else if (!(BicVorm(waarde) && tekst.isEmpty()))
                tekst += waarde.size() < Deelbreedte ? waarde + u' ' : waarde;
        }
    }
    uit.omschrijving = tekst.simplified();
    return uit;
}

// ABN AMRO's and Knab's labelled texts: "SEPA OVERBOEKING IBAN: … BIC: … NAAM: … OMSCHRIJVING:
// … KENMERK: …", "REK: …/NAAM: …".
std::optional<Tekst86> LeesLabels(const QString& t)
{
    static const QStringList labels{QStringLiteral("OMSCHRIJVING"), QStringLiteral("BETALINGSKENMERK"),
                                    QStringLiteral("MACHTIGING"),   QStringLiteral("INCASSANT"),
                                    QStringLiteral("KENMERK"),      QStringLiteral("IBAN"),
                                    QStringLiteral("NAAM"),         QStringLiteral("BIC"),
                                    QStringLiteral("REK")};
    struct Plek {
        qsizetype begin, waarde;
        QString label;
    };
    std::vector<Plek> plekken;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // A label starts the text or follows what is no letter (a blank, "/", or the "." of a
        // name that filled its line: "B.V.OMSCHRIJVING:").
        if (i > 0 && t[i - 1].isLetter())
            continue;
        for (const QString& l : labels)
            if (t.mid(i, l.size() + 1).compare(l + u':', Qt::CaseInsensitive) == 0) {
                plekken.push_back({i, i + l.size() + 1, l});
                i += l.size();
                break;
            }
    }
    if (plekken.empty() || std::none_of(plekken.begin(), plekken.end(), [](const Plek& p) {
            return p.label == u"IBAN" || p.label == u"REK" || p.label == u"NAAM" || p.label == u"OMSCHRIJVING";
        }))
        return std::nullopt;
    Tekst86 uit;
    QString rest = t.left(plekken.front().begin);
    for (std::size_t k = 0; k < plekken.size(); ++k) {
        const qsizetype eind = k + 1 < plekken.size() ? plekken[k + 1].begin : t.size();
        QString waarde = t.mid(plekken[k].waarde, eind - plekken[k].waarde).trimmed();
        const QString& l = plekken[k].label;
        // A value runs to the next label; a "/" that only separates them is no part of it.
        if (waarde.endsWith(u'/') && (k + 1 < plekken.size() && t[plekken[k + 1].begin - 1] == u'/'))
            waarde.chop(1);
        waarde = waarde.trimmed();
        if (l == u"IBAN" || l == u"REK")
            uit.rekening = AlsRekening(waarde).isEmpty() ? waarde : AlsRekening(waarde);
        else if (l == u"NAAM")
            uit.naam = waarde;
        else if (l == u"OMSCHRIJVING")
            uit.omschrijving = waarde;
        else if (l == u"KENMERK")
            uit.eindeTotEinde = waarde;
        else if (l == u"BETALINGSKENMERK")
            uit.referentie = waarde;
        else if (l == u"INCASSANT")
            uit.incassant = waarde;
        else if (l == u"MACHTIGING")
            uit.machtiging = waarde;
        if (l == u"KENMERK" || l == u"BETALINGSKENMERK")
            rest += u' ' + t.mid(plekken[k].begin, eind - plekken[k].begin);
    }
    if (uit.omschrijving.isEmpty())
        uit.omschrijving = rest.simplified();
    return uit;
}

// A free text: an account in front is the counter account. An IBAN there must be one of a
// country with its length: a reference in front ("EJ46GREENP100610T1456") is text.
Tekst86 LeesVrij(const QString& t)
{
    Tekst86 uit;
    const QString eerste = t.section(u' ', 0, 0);
    if (const QString r = IbanVorm(eerste) && !HeeftIbanVorm(eerste) ? QString() : AlsRekening(eerste); !r.isEmpty()) {
        uit.rekening = r;
        uit.omschrijving = t.mid(eerste.size()).trimmed();
    } else {
        uit.omschrijving = t;
    }
    return uit;
}

// SNS and ASN: the counter account and name on the first line, then (after a blank line) the
// text, which may be the structured subfields.
std::optional<Tekst86> LeesKopEnSubvelden(const QStringList& regels)
{
    for (qsizetype k = 1; k < regels.size(); ++k) {
        if (!regels[k].trimmed().startsWith(u'/'))
            continue;
        const Tekst86 kop = LeesVrij(Samengevoegd(regels.mid(0, k), false));
        const Mt940Subvelden v = LeesMt940Subvelden(Samengevoegd(regels.mid(k), true));
        if (kop.rekening.isEmpty() || !v.gestructureerd)
            return std::nullopt;
        return Tekst86{v.iban.isEmpty() ? kop.rekening : v.iban, v.naam.isEmpty() ? kop.omschrijving : v.naam,
                       v.omschrijving, v.referentie, v.eindeTotEinde, v.incassant, v.machtiging, v.batch, v.terug};
    }
    return std::nullopt;
}

Tekst86 Lees86(const QStringList& regels)
{
    const QString ruw = Samengevoegd(regels, true);
    if (ruw.startsWith(u'/')) {
        const Mt940Subvelden v = LeesMt940Subvelden(ruw);
        if (v.gestructureerd)
            return {v.iban, v.naam, v.omschrijving, v.referentie, v.eindeTotEinde, v.incassant, v.machtiging, v.batch, v.terug};
    } else if (auto t = LeesKopEnSubvelden(regels)) {
        return *t;
    }
    if (auto t = LeesTriodos(ruw))
        return *t;
    const QString vrij = Samengevoegd(regels, false);
    if (auto t = LeesLabels(vrij))
        return *t;
    return LeesVrij(vrij);
}

// ---- the file

// A line that opens a field: ":tag:value", the tag two digits and perhaps a letter, or "940".
bool Veldregel(const QString& r, QString& tag, QString& waarde)
{
    if (!r.startsWith(u':'))
        return false;
    const qsizetype eind = r.indexOf(u':', 1);
    if (eind < 3 || eind > 5)
        return false;
    // The tags of a statement; anything else (":00:00/" in a wrapped time) continues a field.
    static const QStringList tags{QStringLiteral("13"),  QStringLiteral("13D"), QStringLiteral("20"),  QStringLiteral("21"),
                                  QStringLiteral("25"),  QStringLiteral("25P"), QStringLiteral("28"),  QStringLiteral("28C"),
                                  QStringLiteral("34F"), QStringLiteral("60F"), QStringLiteral("60M"), QStringLiteral("61"),
                                  QStringLiteral("62F"), QStringLiteral("62M"), QStringLiteral("64"),  QStringLiteral("65"),
                                  QStringLiteral("86"),  QStringLiteral("90C"), QStringLiteral("90D"), QStringLiteral("940")};
    const QString t = r.mid(1, eind - 1).toUpper();
    if (!tags.contains(t))
        return false;
    tag = t;
    waarde = r.mid(eind + 1);
    return true;
}

// The lines around the statements that belong to none: SWIFT blocks ("{1:…}{2:…}{4:", "-}"),
// the end of a message ("-", "-XXX").
bool IsOmhulsel(const QString& getrimd)
{
    return getrimd.startsWith(u'{') || getrimd.startsWith(u'}') || getrimd.startsWith(QStringLiteral("-}"))
           || getrimd.compare(QStringLiteral("-xxx"), Qt::CaseInsensitive) == 0;
}

class Mt940Lezer {
public:
    explicit Mt940Lezer(const QString& eigen) : eigen_(eigen) {}

    // One physical line, with the one after it (for a lone "-"); a fault text to stop.
    QString regel(const QString& ruw, int nr, const QString* volgende)
    {
        QString r = ruw;
        r.remove(u'"');
        const QString getrimd = r.trimmed();
        QString tag, waarde;
        if (Veldregel(getrimd, tag, waarde)) {
            if (QString f = sluitVeld(); !f.isEmpty())
                return f;
            tag_ = tag;
            // A text the bank wrapped at a blank keeps the blank its first line ends in, as
            // the lines after it do.
            if (tag == u"86")
                waarde = r.mid(r.indexOf(u':') + tag.size() + 2);
            veld_ = {waarde};
            veldTekens_ = waarde.size();
            leeg_.clear();
            veldNr_ = nr;
            return {};
        }
        if (IsOmhulsel(getrimd))
            return sluitVeld();
        if (getrimd == u"-") {
            // The end of a message, or the last character of a wrapped text.
            const bool verder = volgende && !volgende->trimmed().isEmpty() && !volgende->trimmed().startsWith(u':')
                                && !IsOmhulsel(volgende->trimmed()) && volgende->trimmed() != u"-";
            if (tag_ == u"86" && verder)
                return verderInVeld(r, nr);
            return sluitVeld();
        }
        if (tag_.isEmpty())
            return {};
        // Blank lines count for the field only when text follows them in it: those that end
        // it (before the next tag or the end of the file) are not kept, however many there are.
        if (getrimd.isEmpty()) {
            if (leeg_.size() <= MaxVeldregels)
                leeg_ << r;
            return {};
        }
        return verderInVeld(r, nr);
    }

    QString einde()
    {
        if (QString f = sluitVeld(); !f.isEmpty())
            return f;
        if (QString f = sluitPost(); !f.isEmpty())
            return f;
        sluitBlok();
        return {};
    }

    Inleesresultaat uit;
    bool eigenGezien = false;

private:
    Eenmaal rekeningen_{uit.rekeningen}, andere_{uit.andereRekeningen}, andereValuta_{uit.andereValuta};

    // A further line of the open field, with the blank lines before it: a field holds no more
    // lines or characters than a statement needs, so that a file of endless continuation lines
    // (or of tags no statement has, which continue the field before them) is refused at once.
    QString verderInVeld(const QString& r, int nr)
    {
        veldTekens_ += r.size();
        for (const QString& l : std::as_const(leeg_))
            veldTekens_ += l.size();
        if (veld_.size() + leeg_.size() + 1 > MaxVeldregels)
            return Regelfout(nr, QStringLiteral("het veld :%1: (regel %2) loopt over meer dan %3 regels.")
                                     .arg(tag_).arg(veldNr_).arg(MaxVeldregels));
        if (veldTekens_ > MaxTelebankregel)
            return Regelfout(nr, QStringLiteral("het veld :%1: (regel %2) is langer dan %3 tekens.")
                                     .arg(tag_).arg(veldNr_).arg(MaxTelebankregel));
        veld_ << leeg_ << r;
        leeg_.clear();
        return {};
    }

    QString sluitVeld()
    {
        if (tag_.isEmpty())
            return {};
        const QString tag = tag_;
        const QStringList veld = std::move(veld_);
        const int nr = veldNr_;
        tag_.clear();
        veld_.clear();
        leeg_.clear();
        QString f;
        if (tag == u"86") {
            // Only the first :86: fields of a line fill its texts (the first, then one each of
            // the three): the rest are not kept.
            if ((vorigeTag_ == u"61" || vorigeTag_ == u"86") && post_ && post_->v86.size() < 4)
                post_->v86.push_back(veld);
        } else {
            f = sluitPost();
            if (f.isEmpty())
                f = veldVan(tag, veld, nr);
        }
        vorigeTag_ = tag;
        return f;
    }

    QString veldVan(const QString& tag, const QStringList& veld, int nr)
    {
        const QString waarde = veld.value(0).trimmed();
        if (tag == u"20") {
            nieuwBlok();
            referentie_ = waarde;
        } else if (tag == u"25") {
            if (rekeningBekend_)
                nieuwBlok();
            rekeningBekend_ = true;
            rekeningTekst_ = waarde;
            rekening_ = Mt940Rekening(waarde);
            eigenBlok_ = RekeningenGelijk(rekening_, eigen_);
            if (eigenBlok_) {
                eigenGezien = true;
                if (!GeldigeRekening(rekening_))
                    uit.ongeldigeRekening = rekening_;
            } else {
                andere_.voegToe(rekening_);
            }
            rekeningen_.voegToe(rekening_);
        } else if (tag == u"28C" || tag == u"28") {
            nummer_ = waarde;
        } else if (tag == u"60F" || tag == u"60M" || tag == u"62F" || tag == u"62M") {
            if (!eigenBlok_)
                return {};
            QString f;
            const auto saldo = Mt940Saldo(waarde, f);
            if (!saldo)
                return Regelfout(nr, f);
            if (tag.startsWith(u"60")) {
                valuta_ = saldo->valuta;
                if (vreemd())
                    meldValuta();
                else if (!beginGezien_)
                    uit.beginsaldo = saldo->bedrag;
                beginGezien_ = beginGezien_ || !vreemd();
                if (!blokBegin_)
                    blokBegin_ = saldo->bedrag;
            } else if (!vreemd() && (saldo->valuta == u"EUR" || valuta_.isEmpty())) {
                uit.eindsaldo = saldo->bedrag;
                blokEind_ = saldo->bedrag;
            }
        } else if (tag == u"61") {
            post_ = Post{nr, veld, {}};
        }
        return {};
    }

    bool vreemd() const { return !valuta_.isEmpty() && valuta_ != u"EUR"; }
    void meldValuta()
    {
        const QString t = QStringLiteral("%1 (%2)").arg(nummer_.isEmpty() ? referentie_ : nummer_, valuta_);
        andereValuta_.voegToe(t);
    }

    // The statement read to its end: its balances and lines, when it is the journal's.
    void sluitBlok()
    {
        if (eigenBlok_ && !vreemd())
            uit.afschriften.push_back({nummer_.isEmpty() ? referentie_ : nummer_, blokBegin_, blokEind_, blokMutatie_});
        eigenBlok_ = false;
    }

    void nieuwBlok()
    {
        sluitBlok();
        blokBegin_.reset();
        blokEind_.reset();
        blokMutatie_ = Currency();
        ++blok_;
        referentie_.clear();
        rekening_.clear();
        rekeningTekst_.clear();
        nummer_.clear();
        valuta_.clear();
        rekeningBekend_ = false;
        eigenBlok_ = false;
    }

    struct Post {
        int nr = 0;
        QStringList v61;
        std::vector<QStringList> v86;
    };

    QString sluitPost()
    {
        if (!post_)
            return {};
        const Post p = std::move(*post_);
        post_.reset();
        if (!rekeningBekend_)
            return Regelfout(p.nr, QStringLiteral("het afschrift noemt geen rekeningnummer (:25:)."));
        if (!eigenBlok_ || vreemd())
            return {};
        if (uit.regels.size() >= std::size_t(MaxAfschriftregels))
            return TeveelRegelsTekst();
        QString f;
        const auto v = Lees61(p.v61.value(0), f);
        if (!v)
            return Regelfout(p.nr, f);
        // The file's and the statement's sums stay within the largest amount.
        const auto mutatie = BedragSom(blokMutatie_, v->zijde == Zijde::Credit ? v->bedrag : -v->bedrag);
        if (!mutatie || !sommen_.tel(v->zijde, v->bedrag))
            return Regelfout(p.nr, TeGrootTotaalMelding);
        blokMutatie_ = *mutatie;
        Afschriftregel t;
        t.nr = nummer_;
        t.zijde = v->zijde;
        t.bedrag = v->bedrag;
        t.valutadatum = v->valutadatum;
        t.boekdatum = v->boekdatum;
        t.bankreferentie = v->bankreferentie;
        t.terug = v->storno;
        t.rekening = rekening_;
        t.afschrift = QStringLiteral("#%1").arg(blok_);
        t.tag = QString::number(p.nr);
        // The lines after the :61:: the counterparty's account (Rabobank) or name (SNS, ASN).
        QString naamNa61;
        for (int i = 1; i < p.v61.size(); ++i) {
            const QString a = p.v61[i].trimmed();
            if (a.isEmpty() || a.startsWith(u'/'))
                continue;
            if (const QString r = Gironummer(a) ? a : AlsRekening(a); !r.isEmpty()) {
                if (t.tegenrekening.isEmpty())
                    t.tegenrekening = r;
            } else if (naamNa61.isEmpty() && std::any_of(a.begin(), a.end(), IsLetter)) {
                naamNa61 = a;
            }
        }
        QString incassant, machtiging;
        if (!p.v86.empty()) {
            const Tekst86 x = Lees86(p.v86.front());
            if (!x.rekening.isEmpty())
                t.tegenrekening = x.rekening;
            t.naam = x.naam;
            t.referentie = x.referentie;
            t.eindeTotEinde = x.eindeTotEinde == u"NOTPROVIDED" ? QString() : x.eindeTotEinde;
            t.omschrijving[0] = x.omschrijving;
            t.batch = x.batch;
            t.terug = t.terug || x.terug;
            incassant = x.incassant;
            machtiging = x.machtiging;
        }
        // SNS and ASN repeat the name after the :61: at the start of the :86:.
        if (t.naam.isEmpty() && !naamNa61.isEmpty()) {
            t.naam = naamNa61;
            if (t.omschrijving[0].startsWith(naamNa61 + u' ') || t.omschrijving[0] == naamNa61)
                t.omschrijving[0] = t.omschrijving[0].mid(naamNa61.size()).trimmed();
        }
        // The reference for the account owner: a counter account at SNS and ASN (an IBAN), and in
        // Rabobank's old files (a number with the name after it).
        if (t.tegenrekening.isEmpty()) {
            const QString k = v->klantreferentie;
            const bool oud = !v->aanvulling.isEmpty() && (!OudNummer(k).isEmpty() || Gironummer(k));
            if ((IbanVorm(k) || oud) && !RekeningenGelijk(k, eigen_))
                t.tegenrekening = IbanVorm(k) ? AlsRekening(k) : k.startsWith(u'P') ? k : OudNummer(k);
            // Rabobank's old files put the name there also after a reference of none.
            if ((oud || (k == u"NONREF" && !v->aanvulling.isEmpty())) && t.naam.isEmpty())
                t.naam = v->aanvulling;
        }
        t.omschrijving[1] = t.naam;
        t.omschrijving[2] = Kenmerktekst(!t.referentie.isEmpty() ? t.referentie : t.eindeTotEinde, incassant, machtiging);
        // Further :86: fields of the line fill the texts still empty.
        for (std::size_t i = 1; i < p.v86.size(); ++i) {
            const QString extra = Samengevoegd(p.v86[i], false);
            for (QString& o : t.omschrijving)
                if (o.isEmpty()) {
                    o = extra;
                    break;
                }
        }
        uit.regels.push_back(std::move(t));
        return {};
    }

    const QString& eigen_;
    QString tag_;
    QStringList veld_;
    QStringList leeg_; // blank lines of the field not yet followed by text
    qsizetype veldTekens_ = 0;
    int veldNr_ = 0;
    QString vorigeTag_;
    int blok_ = 0;
    QString referentie_, rekening_, rekeningTekst_, nummer_, valuta_;
    bool rekeningBekend_ = false;
    bool eigenBlok_ = false;
    bool beginGezien_ = false;
    std::optional<Post> post_;
    std::optional<Currency> blokBegin_, blokEind_;
    Currency blokMutatie_;
    Sommen sommen_;
};

} // namespace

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
        QStringLiteral("ULTD"), QStringLiteral("ULTB"), QStringLiteral("IREF"), QStringLiteral("OCMT"),
        QStringLiteral("CNTP"), QStringLiteral("BBAN"), QStringLiteral("ISDT"), QStringLiteral("TRCD"),
        QStringLiteral("EXCH"), QStringLiteral("CHGS"), QStringLiteral("ACCW")};
    auto codeOp = [&](qsizetype i) -> QString {
        if (tekst[i] != u'/')
            return {};
        QString beste;
        for (const QString& c : codes)
            if (QStringView(tekst).mid(i + 1).startsWith(c) && i + 1 + c.size() < tekst.size() &&
                tekst[i + 1 + c.size()] == u'/' && c.size() > beste.size())
                beste = c;
        return beste;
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
        w = w.simplified();
        if ((code == u"IBAN" || code == u"BBAN") && !w.isEmpty() && uit.iban.isEmpty())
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
        else if (code == u"RTRN")
            uit.terug = true;
        else if (code == u"PREF" && !w.isEmpty())
            uit.batch = w;
        else if (code == u"CSID" && !w.isEmpty())
            uit.incassant = w;
        else if (code == u"MARF" && !w.isEmpty())
            uit.machtiging = w;
        else if (code == u"CNTP" && !w.isEmpty()) {
            // The counterparty: account/BIC/name/place.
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

bool IsMt940Bestand(const QByteArray& bytes)
{
    QByteArrayView b(bytes);
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.sliced(3);
    qsizetype pos = 0;
    for (int regels = 0; regels < 16 && pos < b.size(); ++regels) {
        qsizetype eind = pos;
        while (eind < b.size() && b[eind] != '\r' && b[eind] != '\n')
            ++eind;
        const QByteArray r = b.sliced(pos, eind - pos).toByteArray().trimmed();
        pos = eind + 1;
        if (r.isEmpty())
            continue;
        // A SWIFT block header, on one line or a block a line ("{1:…}", "{2:…}", "{3:}", "{4:").
        if (r.startsWith('{')) {
            if (r.contains(":20:"))
                return true;
            continue;
        }
        return r.startsWith(":20:") || r.startsWith(":940:") || r.startsWith(":25:");
    }
    return false;
}

Inleesresultaat LeesMt940(const QByteArray& bytes, const QString& eigenRekening, const Leesvoortgang& voortgang)
{
    Inleesresultaat fout;
    // An end-of-file mark between the statements of files put together, and a byte-order mark
    // of a file that is no UTF-8, mean nothing.
    QByteArray b = bytes;
    b.replace('\x1A', "");
    if (b.startsWith("\xEF\xBB\xBF") && !IsUtf8(b))
        b.remove(0, 3);
    Mt940Lezer lezer(eigenRekening);
    QString wachtend;
    int wachtendNr = 0;
    bool heeftWachtend = false;
    QString f = VoorElkeBestandsregel(b, voortgang, [&](const QString& regel, int nr) -> QString {
        QString uit;
        if (heeftWachtend)
            uit = lezer.regel(wachtend, wachtendNr, &regel);
        wachtend = regel;
        wachtendNr = nr;
        heeftWachtend = true;
        return uit;
    });
    if (f.isEmpty() && heeftWachtend)
        f = lezer.regel(wachtend, wachtendNr, nullptr);
    if (f.isEmpty())
        f = lezer.einde();
    if (!f.isEmpty()) {
        fout.fout = f;
        return fout;
    }
    Inleesresultaat r = std::move(lezer.uit);
    if (!lezer.eigenGezien && !r.rekeningen.isEmpty()) {
        Inleesresultaat geweigerd;
        geweigerd.rekeningGeweigerd = true;
        geweigerd.rekeningen = r.rekeningen;
        return geweigerd;
    }
    return r;
}

} // namespace tv::banking
