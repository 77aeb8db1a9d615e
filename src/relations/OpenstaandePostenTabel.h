// The age of an open item in days. The items themselves are read by
// common/tabellen/OpenstaandePosten.h.
#pragma once

#include "common/tabellen/OpenstaandePosten.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::relations {

using OpenstaandePost = tabellen::OpenstaandePostRij;
using tabellen::OpenstaandePostenVan;
using tabellen::OpenstaandePostVan;

// A stored date "yyyymmdd" as a date; nothing for an empty or invalid text.
std::optional<QDate> OpgeslagenDatum(const QString& yyyymmdd);

// The whole calendar days from the stored date to `tot` (negative when `tot` lies before
// it); nothing when the stored date is empty or invalid.
std::optional<int> DagenSinds(const QString& yyyymmdd, const QDate& tot);

// The age of an item as the open-items dialog counts it: up to its payment date when one is
// recorded (a date whose value is not zero), else up to `vandaag`; nothing when a date it
// needs is invalid.
std::optional<int> OuderdomTotBetaling(const OpenstaandePost& p, const QDate& vandaag);

} // namespace tv::relations
