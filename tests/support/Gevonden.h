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

} // namespace tv::test
