// A window's control found by its object name, for widget tests; a missing
// one fails the test and gives nullptr.
#pragma once

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace brilox::testing {

template <typename T>
T* Control(QWidget& window, const char* name) {
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) ADD_FAILURE() << "no control " << name;
  return control;
}

}  // namespace brilox::testing
