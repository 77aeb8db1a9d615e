// A child widget (or action) a test reads or drives by its object name, found for certain:
//
//     EXPECT_EQ(gevonden<QLabel>(f, "lblTitel")->text(), ...);
//
// Where the window has none of that class and name, the test fails naming the class, the name
// and the window, and stops there (an exception the test runner reports), instead of the test
// program ending on a null pointer.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace tv::test {

template <class T>
T* gevonden(const QObject* ouder, const QString& naam = {})
{
    T* w = ouder ? ouder->findChild<T*>(naam) : nullptr;
    if (!w) {
        const std::string wat = std::string("no ") + T::staticMetaObject.className()
                                + (naam.isEmpty() ? std::string() : " \"" + naam.toStdString() + "\"") + " in "
                                + (ouder ? ouder->metaObject()->className() + (" \"" + ouder->objectName().toStdString() + "\"")
                                         : std::string("a missing window"));
        ADD_FAILURE() << wat;
        throw std::runtime_error(wat);
    }
    return w;
}

template <class T>
T* gevonden(const QObject& ouder, const QString& naam = {})
{
    return gevonden<T>(&ouder, naam);
}

// A window held by a smart pointer.
template <class T, class P>
    requires requires(const P& p) { p.get(); }
T* gevonden(const P& ouder, const QString& naam = {})
{
    return gevonden<T>(ouder.get(), naam);
}

// What a look-up found, for a test that reads it: a row read back, an entry of a table. Where
// the look-up found nothing (nullptr, an empty optional), the test fails naming `wat` and stops
// there, as gevonden does.
//
//     EXPECT_EQ(aanwezig(tabellen::LeesRekening(d, "1000"), "account 1000").Omschrijving, ...);
[[noreturn]] inline void nietGevonden(const char* wat)
{
    const std::string t = std::string("not found: ") + wat;
    ADD_FAILURE() << t;
    throw std::runtime_error(t);
}

template <class T>
T& aanwezig(T* p, const char* wat)
{
    if (!p)
        nietGevonden(wat);
    return *p;
}

template <class T>
const T& aanwezig(const std::optional<T>& o, const char* wat)
{
    if (!o)
        nietGevonden(wat);
    return *o;
}

template <class T>
T& aanwezig(std::optional<T>& o, const char* wat)
{
    if (!o)
        nietGevonden(wat);
    return *o;
}

} // namespace tv::test
