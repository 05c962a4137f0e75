// The options dialog's tests, offscreen: a dialog over a model whose
// settings came from an empty settings file, with two serial ports, two
// languages and two voices to choose from, and the controls found by name.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include "platform/memory_file_system.h"
#include "shell/settings/load_settings.h"
#include "shell/settings/save_settings.h"
#include "shell/settings/settings_lists.h"
#include "shell/ui/options/options_window.h"
#include "support/qt/named_control.h"
#include "support/qt/qt_test_application.h"

namespace brilox::testing_options {

class NumberedTexts final : public LanguageTexts {
 public:
  std::string Text(int number) const override { return "T" + std::to_string(number); }
};

using testing::Control;

void Type(QWidget* field, const char* text) { QTest::keyClicks(field, QString::fromLatin1(text)); }

void SetCell(QWidget& window, const char* grid, int row, int column, const char* text) {
  Control<QTableWidget>(window, grid)->item(row, column)->setText(QString::fromLatin1(text));
}

template <typename Base = ::testing::Test>
class OptionsWindowFixture : public Base {
 protected:
  OptionsWindowFixture() {
    testing::TestGuiApplication();
    (void)LoadSettings(settings, store, nullptr, SettingsEnvironment{fs, "/program", {}});
    LoadListSettings(settings, store);
  }
  std::unique_ptr<OptionsWindow> Open() {
    OptionsWindowInputs inputs;
    inputs.ports = {{"/dev/ttyS0", "16550A"}, {"/dev/ttyUSB0", "FT232R"}};
    inputs.languages.entries = {"DEU (german)", "ENU (english)"};
    inputs.voices.entries = {"DEUF", "ENUM"};
    inputs.recorded_morse_available = inputs.speech_available = true;
    auto window = std::make_unique<OptionsWindow>(model, texts, inputs);
    window->show();
    return window;
  }

  MemoryFileSystem fs;
  MemorySettingsStore store;
  Settings settings;
  RecordingMessageBox messages;
  NumberedTexts texts;
  std::vector<std::string> country_prefixes;  // none: the DXCC links go unchecked
  OptionsDialogModel model{
      OptionsServices{settings, store, messages, texts, [this] { return country_prefixes; }, {}}};
};

}  // namespace brilox::testing_options
