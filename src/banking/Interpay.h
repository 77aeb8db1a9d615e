// What the Interpay screen decides that is not a widget: whether the settings allow the
// screen, the journal's fields with its account's description, whether a journal may be
// used, an amount of the balance panel, and the screen's messages.
#pragma once

#include "banking/Interpaylijst.h"
#include "banking/Telebanking.h"

#include <QtCore/QString>
#include <optional>

namespace tv::common { class Session; }
namespace tv::tabellen { struct UserGegevensRij; }

namespace tv::banking {

// The settings' debtors, creditors and suspense accounts; nothing when one of them reads 0.
std::optional<Interpayrekeningen> InterpayrekeningenVan(const tabellen::UserGegevensRij& u);

// The journal's fields as the statement window shows them, with the description of the
// journal's account when the journal has balance control and the account is in the chart.
struct Interpaydagboek {
    Dagboekvelden velden;
    std::optional<QString> rekeningOmschrijving;
};
std::optional<Interpaydagboek> InterpayDagboek(common::Session& s, int dagboekKode);

// A journal that cannot take the payments: its bank account (as shown) is empty or reads 0,
// unless its description names "interpay" (such a journal needs no bank account).
bool DagboekZonderBank(const QString& bankrekening, const QString& omschrijving);

// The booking period the screen shows for the chosen journal, since no period is typed here:
// the month of the booking date (stored "yyyymmdd") when it lies in the open fiscal year
// `boekjaar`, in place of the journal's own period; a journal standing at the opening balance
// (0) or at one of the closing periods 13 to 15 keeps its period, which no date gives.
QString InterpayPeriode(const QString& dagboekPeriode, const QString& boekdatum, const QString& boekjaar);

// An amount of the balance panel: its absolute value and its side, the statement window's for
// the same balance written out ("credit" for money in, zero or more; "debet" below zero), as
// both windows' prints say money in.
Saldotekst InterpaySaldo(const common::Session& s, Currency bedrag);

inline const QString InterpayTitel = QStringLiteral("Inlezen/verwerken van Interpay-gegevens");
inline const QString GeenInterpayrekeningenMelding =
    QStringLiteral("De noodzakelijke grootboekrekeningen voor Interpay-verwerking zijn niet aanwezig...");
inline const QString GeenBoekingsveldenMelding =
    QStringLiteral("Het boekstuknummer c.q. de boekingsdatum c.q. de boekingsperiode is nog niet ingegeven");
inline const QString IncompleteGegevensTitel = QStringLiteral("Incomplete gegevens aangetroffen!");
QString GeenBankrekeningMelding();

} // namespace tv::banking
