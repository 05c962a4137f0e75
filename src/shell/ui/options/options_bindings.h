// Controls of the options dialog tied to a field of the model's draft: a
// change of the control writes the field at once, and Refresh shows the
// fields again (after the model changed them itself: the locator, Defaults,
// Sort).  The controls are named, so that tests find them by name.
// Window thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <QValidator>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace brilox {

enum class Shown { kAsStored, kInverted };
enum class Letters { kAsTyped, kUpperCase };

// Takes a text while `accepts` says yes for it (upper-cased first when asked).
class RuleValidator final : public QValidator {
 public:
  RuleValidator(std::function<bool(const std::string&)> accepts, Letters letters, QObject* parent);
  State validate(QString& input, int& position) const override;

 private:
  std::function<bool(const std::string&)> m_accepts;
  Letters m_letters;
};

class OptionsBindings {
 public:
  QCheckBox* Check(QWidget* parent, const QString& text, const char* name, bool& field,
                   Shown shown = Shown::kAsStored);
  // An Integer used as 0 / 1.
  QCheckBox* Flag(QWidget* parent, const QString& text, const char* name, int& field);
  // One bit of a packed Integer.
  QCheckBox* Bit(QWidget* parent, const QString& text, const char* name, int& field, int bit);
  // An up-down field whose text cannot be typed into.
  QSpinBox* Number(QWidget* parent, const char* name, int& field, int low, int high, int step = 1);
  // An up-down field that also takes typed digits: ports and addresses,
  // whose ranges are too wide for the arrows alone.  A digit that would
  // leave the range is refused.
  QSpinBox* TypedNumber(QWidget* parent, const char* name, int& field, int low, int high);
  QLineEdit* Text(QWidget* parent, const char* name, std::string& field, int max_length,
                  Letters letters = Letters::kAsTyped);
  // Lines kept with CR LF between them.
  QPlainTextEdit* Lines(QWidget* parent, const char* name, std::string& field);
  QComboBox* Choice(QWidget* parent, const char* name, int& field, const QStringList& items);
  // Two choices for a flag: items[0] false, items[1] true.
  QComboBox* Toggle(QWidget* parent, const char* name, bool& field, const QStringList& items);

  // Something else to do on Refresh (and once now).
  void OnRefresh(std::function<void()> show);
  // Something to do after any bound control changed (enabling dependent controls).
  void OnChange(std::function<void()> react);
  void Refresh();
  void Changed();

 private:
  enum class Typing { kArrowsOnly, kDigits };
  QSpinBox* Spin(QWidget* parent, const char* name, int& field, int low, int high, int step, Typing typing);

  std::vector<std::function<void()>> m_refresh;
  std::vector<std::function<void()>> m_reactions;
  bool m_refreshing = false;
};

QString FromText(const std::string& text);  // Latin-1
std::string ToText(const QString& text);    // Latin-1, '?' for what it cannot hold

}  // namespace brilox
