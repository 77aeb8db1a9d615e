/*
 * Attaches a value to a line edit as dynamic properties, next to a copy of the text it was kept
 * with. The readers return that value as long as the field still shows exactly that text, and
 * otherwise work from the text itself. No change signal has to clear anything: an edit makes the
 * copy differ, and putting the same text back makes the kept value count again.
 */
#include "common/Veldwaarden.h"

#include "common/Bedrag.h"
#include "common/Datum.h"

#include <QtCore/QVariant>
#include <QtWidgets/QLineEdit>

namespace tv::common {

namespace {

// The value kept with a field, and the text it was made of.
constexpr char BedragWaarde[] = "tvBedrag";
constexpr char BedragTekst[] = "tvBedragTekst";
constexpr char DatumWaarde[] = "tvDatum";
constexpr char DatumTekst[] = "tvDatumTekst";

} // namespace

void HoudBedrag(QLineEdit* veld, Currency bedrag)
{
    // Stored as the raw integer, so that fromRaw gives back the same amount without a detour
    // through text.
    veld->setProperty(BedragWaarde, QVariant::fromValue<qlonglong>(bedrag.raw()));
    veld->setProperty(BedragTekst, veld->text());
}

void ToonBedrag(const Session& s, QLineEdit* veld, Currency bedrag, bool haken)
{
    veld->setText(FormatBedrag(s, bedrag, haken));
    // Must follow setText: HoudBedrag copies the text on show, and with the old text the kept
    // amount would not match.
    HoudBedrag(veld, OpCentenAfgerond(bedrag));
}

std::optional<Currency> VeldBedrag(const Session& s, const QLineEdit* veld)
{
    const QVariant tekst = veld->property(BedragTekst);
    if (tekst.isValid() && tekst.toString() == veld->text())
        return Currency::fromRaw(veld->property(BedragWaarde).toLongLong());
    // A text the program put there: an amount's display form (a minus sign alone is none).
    if (veld->text().trimmed().isEmpty())
        return Currency();
    return LeesBedrag(s, veld->text());
}

Bedragwaarde VeldBedragwaarde(const Session& s, const QLineEdit* veld)
{
    // A blank text kept with an amount still yields that amount beside the empty flag.
    return {veld->text().trimmed().isEmpty(), VeldBedrag(s, veld)};
}

void HoudDatum(QLineEdit* veld, const QString& opslag)
{
    veld->setProperty(DatumWaarde, opslag);
    veld->setProperty(DatumTekst, veld->text());
}

void ToonDatum(QLineEdit* veld, const QString& opslag)
{
    veld->setText(FormatDatum(opslag));
    HoudDatum(veld, opslag);
}

QString VeldDatum(const QLineEdit* veld)
{
    const QVariant tekst = veld->property(DatumTekst);
    if (tekst.isValid() && tekst.toString() == veld->text())
        return veld->property(DatumWaarde).toString();
    if (veld->text().trimmed().isEmpty())
        return {};
    return ConvertDatum(ParseDatum(veld->text()), true);
}

} // namespace tv::common
