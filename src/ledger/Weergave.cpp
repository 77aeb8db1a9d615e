#include "ledger/Weergave.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace tv {

namespace {
const QStringList Maanden = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mrt"),
                             QStringLiteral("apr"), QStringLiteral("mei"), QStringLiteral("jun"),
                             QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                             QStringLiteral("okt"), QStringLiteral("nov"), QStringLiteral("dec")};

QString Groepeer(std::int64_t geheel, const QString& duizend)
{
    QString t = QString::number(geheel);
    for (int i = t.size() - 3; i > 0; i -= 3)
        t.insert(i, duizend);
    return t;
}
} // namespace

QString BedragTekst(Currency bedrag, const QString& decimaal, const QString& duizend)
{
    const Currency r = bedrag.roundedHalfAwayFromZero(2);
    const std::int64_t centen = (r.raw() < 0 ? -r.raw() : r.raw()) / 100;
    QString t = Groepeer(centen / 100, duizend) + decimaal + QStringLiteral("%1").arg(centen % 100, 2, 10, QChar(u'0'));
    return r.raw() < 0 ? u'-' + t : t;
}

QString PercentageTekst(Currency p, const QString& decimaal, const QString& duizend)
{
    if (p.isZero())
        return QStringLiteral("0") + decimaal + QStringLiteral("00");
    const bool breuk = p.raw() % Currency::Scale != 0;
    if (!breuk && (p.units() > 1000 || p.units() < -1000))
        return QStringLiteral("n/a");
    if (p < Currency()) {
        if (breuk && p < Currency::fromUnits(-10000))
            return QStringLiteral("n/a");
        return BedragTekst(p, decimaal, duizend);
    }
    const std::int64_t centen = p.raw() / 100; // cut to two decimals
    return QString::number(centen / 100) + decimaal + QStringLiteral("%1").arg(centen % 100, 2, 10, QChar(u'0'));
}

QString DatumTekst(const QString& d)
{
    if (d.size() != 8) {
        QString t = d.trimmed();
        if (t.startsWith(u'0'))
            t.remove(0, 1);
        return t;
    }
    const QString jaar = d.left(4), maand = d.mid(4, 2), dag = d.mid(6, 2);
    if (jaar == QStringLiteral("0000"))
        return {};
    const int m = maand.toInt();
    const QString mnd = m >= 1 && m <= 12 ? Maanden[m - 1] : QString();
    if (dag == QStringLiteral("00"))
        return mnd + u' ' + jaar;
    return QString::number(dag.toInt()) + u' ' + mnd + u' ' + jaar;
}

std::optional<QString> LeesDatumInvoer(const QString& tekst, const QDate& vandaag)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return vandaag.toString(QStringLiteral("yyyyMMdd"));
    int dag = 0, maand = 0, jaar = 0;
    const QStringList delen = t.split(QRegularExpression(QStringLiteral("[ \\-/.]+")), Qt::SkipEmptyParts);
    bool ok1 = false, ok2 = false, ok3 = false;
    if (delen.size() == 3) {
        dag = delen[0].toInt(&ok1);
        maand = delen[1].toInt(&ok2);
        if (!ok2) {
            maand = Maanden.indexOf(delen[1].toLower()) + 1;
            ok2 = maand > 0;
        }
        jaar = delen[2].toInt(&ok3);
    } else if (delen.size() == 1 && t.size() == 8) {
        dag = t.left(2).toInt(&ok1);
        maand = t.mid(2, 2).toInt(&ok2);
        jaar = t.right(4).toInt(&ok3);
    }
    if (!ok1 || !ok2 || !ok3 || jaar < 1000)
        return std::nullopt;
    const QDate datum(jaar, maand, dag);
    if (!datum.isValid())
        return std::nullopt;
    return datum.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace tv
