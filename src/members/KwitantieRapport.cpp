#include "members/KwitantieRapport.h"

#include "common/Bedrag.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Betalingen.h"
#include "common/tabellen/UserGegevens.h"
#include "members/LedenGiften.h"
#include "members/LedenOverzicht.h"
#include "members/LedenOverzichtRapport.h"
#include "platform/db/Database.h"
#include "printing/Alinea.h"
#include "printing/PrintService.h"

#include <QtCore/QRegularExpression>
#include <algorithm>

namespace tv::members {

using namespace tv::common;
using namespace tv::printing;

std::optional<QString> KwitantieAanhef(const KwitantieTeksten& t, const QString& geslacht)
{
    // A letter's salutation ends in a comma: after the text as typed, without the blanks at
    // its end, unless it ends in one already.
    auto aanhef = [](const QString& tekst) {
        QString a = QStringLiteral("Geachte ") + tekst;
        while (a.endsWith(u' '))
            a.chop(1);
        return a.endsWith(u',') ? a : a + u',';
    };
    if (!t.aanhefAllen.trimmed().isEmpty())
        return aanhef(t.aanhefAllen);
    const QString soort = geslacht.left(1).toLower();
    if (soort == u"m" && !t.aanhefMan.trimmed().isEmpty())
        return aanhef(t.aanhefMan);
    if (soort == u"v" && !t.aanhefVrouw.trimmed().isEmpty())
        return aanhef(t.aanhefVrouw);
    return std::nullopt;
}

QString KwitantieBrieftekst(const QString& tekst, const QString& bedragTekst)
{
    QString t = tekst;
    t.replace(QStringLiteral("[bedrag]"), bedragTekst, Qt::CaseSensitive);
    return t;
}

QStringList KwitantieAlineas(const QString& tekst)
{
    static const QRegularExpression regeleinde(QStringLiteral("\\r\\n|\\n"));
    QStringList delen = tekst.split(regeleinde);
    if (delen.size() > 1 && delen.back().trimmed().isEmpty())
        delen.removeLast();
    return delen;
}

QHash<QString, std::vector<GiftRekeningSom>> GiftRekeningSommen(Session& s)
{
    QHash<QString, std::vector<GiftRekeningSom>> uit;
    for (tabellen::GiftRekeningTotaal& t : tabellen::GiftTotalenPerRekening(s.database()))
        uit[t.regnr].push_back({std::move(t.rekening), t.som});
    return uit;
}

namespace {

// The measures of a letter, in twips.
constexpr int Tekstbreedte = 15 * TwipsPerCm;
const QString BedragSjabloon = QStringLiteral("XXXXXX");
// The least room between an account's description and its amount.
constexpr double BedragTussenruimte = 250;

class Brieven {
public:
    Brieven(Session& s, PrintService& p, const KwitantieTeksten& t)
        : s_(s), p_(p), o_(p.PrintUitvoer()), t_(t), M_(p.PrintMarge), inspringing_(M_ + 100)
    {
        o_.setFontSize(10);
        basis_ = o_.Font;
        basisKleur_ = o_.ForeColor;
        org_ = tabellen::LeesUserGegevens(s.database());
    }

    void brief(const LedenOverzichtRegel& lid, const std::vector<GiftRekeningSom>* rekeningen)
    {
        briefhoofd();
        p_.NewLine(4);
        for (const QString& regel : {DrukNaam(lid), lid.kolommen[4], lid.kolommen[5]})
            regelOp(M_ + 250, regel);
        p_.NewLine(4);
        regelOp(M_ + 250, t_.datum);
        p_.NewLine(1);
        if (const auto aanhef = KwitantieAanhef(t_, lid.kolommen[2]))
            regelOp(M_ + 250, *aanhef);
        p_.NewLine(2);
        tekst(KwitantieBrieftekst(t_.brieftekst, bedrag(lid.bijdrage)), M_ + inspringing_);
        p_.NewLine(1);
        if (rekeningen) {
            // The amounts stand in one column, right of the longest description with a gap.
            const double oms = M_ + inspringing_;
            double kolom = M_ + 2500;
            for (const GiftRekeningSom& r : *rekeningen)
                kolom = std::max(kolom, oms + o_.TextWidth(omschrijving(r.rekening)) + BedragTussenruimte
                                            - p_.GetRightAlignOffset(bedrag(r.som), BedragSjabloon, false));
            for (const GiftRekeningSom& r : *rekeningen) {
                o_.CurrentX = oms;
                o_.Print(omschrijving(r.rekening), false);
                const QString b = bedrag(r.som);
                o_.CurrentX = kolom + p_.GetRightAlignOffset(b, BedragSjabloon, false);
                o_.Print(b);
            }
        }
        p_.NewLine(3);
        tekst(t_.ondertekening, M_ + inspringing_);
        nieuwBlad();
    }

private:
    void briefhoofd()
    {
        regelOp(M_, org_.Naam);
        regelOp(M_, org_.Adres + Spatie + org_.Huisnummer);
        regelOp(M_, FormatPostcode(org_.Postkode) + Spatie + org_.Woonplaats);
        p_.NewLine(1.5);
        // Only the receipt text has a font of its own.
        o_.Font = t_.kwitantieFont;
        o_.ForeColor = t_.kwitantieKleur;
        regelOp(midden(t_.kwitantietekst), t_.kwitantietekst);
        o_.Font = basis_;
        o_.ForeColor = basisKleur_;
        p_.NewLine(0.5);
        regelOp(midden(t_.periode), t_.periode);
        p_.NewLine(0.5);
        // A block of lines centred as a whole by its widest line, each line starting there.
        tekst(t_.bijbeltekst, midden(t_.bijbeltekst));
    }

    int midden(const QString& t) const
    {
        return GetCenterX(t, o_.ScaleWidth(), [this](const QString& r) { return o_.TextWidth(r); });
    }

    // A line with line end at x.
    void regelOp(double x, const QString& t)
    {
        o_.CurrentX = x;
        o_.Print(t);
    }

    // A text field: every paragraph filled into lines of the text width, each line on the
    // page that has room for it. A full page goes on on the next one, at the same x.
    void tekst(const QString& t, double x)
    {
        const auto maat = [this](const QString& r) { return o_.TextWidth(r); };
        for (const QString& alinea : KwitantieAlineas(t))
            for (const QString& regel : wrapParagraph(alinea, Tekstbreedte, o_.TextWidth(QStringLiteral("X")), maat)) {
                if (p_.IsPageFull(0))
                    nieuwBlad();
                o_.CurrentX = x;
                o_.Print(regel, false);
                p_.NewLine(1);
            }
    }

    void nieuwBlad()
    {
        o_.NewPage();
        o_.CurrentX = p_.PrintLinks;
        o_.CurrentY = p_.PrintBoven;
    }

    QString bedrag(Currency c) const { return QStringLiteral("€ ") + FormatBedrag(s_, c); }

    const QString& omschrijving(const QString& rekening)
    {
        auto it = omschrijvingen_.find(rekening);
        if (it == omschrijvingen_.end())
            it = omschrijvingen_.insert(rekening, ZoekRekeningOmschrijving(s_, rekening));
        return *it;
    }

    Session& s_;
    PrintService& p_;
    PageCanvas& o_;
    const KwitantieTeksten& t_;
    const int M_;
    const int inspringing_;
    FontSpec basis_;
    QColor basisKleur_;
    tabellen::UserGegevensRij org_;
    QHash<QString, QString> omschrijvingen_;
};

} // namespace

void KwitantieRapport::Afdrukken(PrintService& p, int, int, bool)
{
    const KwitantieTeksten t = teksten ? teksten() : KwitantieTeksten{};
    Brieven brieven(s_, p, t);
    p.UpdatePercentage(0);
    // The accounts of every member's gifts, read once for all letters.
    const auto rekeningen = r_.regels.empty() ? QHash<QString, std::vector<GiftRekeningSom>>() : GiftRekeningSommen(s_);
    for (const LedenOverzichtRegel& lid : r_.regels) {
        const auto it = rekeningen.constFind(lid.regnr().trimmed());
        brieven.brief(lid, it == rekeningen.constEnd() ? nullptr : &*it);
    }
    p.UpdatePercentage(100);
}

} // namespace tv::members
