/*
 * Each binding method creates a named control and connects its change signal to a lambda that
 * writes the referenced field and then calls Changed. It also registers a refresh closure through
 * OnRefresh, which shows the field's value at once and again on every Refresh; a QSignalBlocker
 * keeps that display step from writing back. Fields are held by reference, so each bound field
 * must outlive its control. OnChange reactions run at registration, after each user change and
 * once at the end of each Refresh. Text crosses between QString and std::string as Latin-1.
 */
#include "shell/ui/options/options_bindings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace brilox {

RuleValidator::RuleValidator(std::function<bool(const std::string&)> accepts, Letters letters,
                             QObject* parent)
    : QValidator(parent), m_accepts(std::move(accepts)), m_letters(letters) {}

// The validator may rewrite `input`, so upper-casing here changes what the editor holds. Only
// Acceptable or Invalid is returned, never Intermediate, so every step of typing must pass on its
// own. A character above 0xFF is refused: 'é' (0xE9) passes, while '€' (0x20AC) beeps. An empty
// `accepts` leaves the Latin-1 test as the only rule; Text passes exactly that.
QValidator::State RuleValidator::validate(QString& input, int& /*position*/) const {
  if (m_letters == Letters::kUpperCase) input = input.toUpper();
  const bool single_bytes =
      std::all_of(input.begin(), input.end(), [](QChar c) { return c.unicode() <= 0xFF; });
  if (single_bytes && (!m_accepts || m_accepts(ToText(input)))) return Acceptable;
  // A refused key sounds the short refusal tone.
  QApplication::beep();
  return Invalid;
}

// Each byte becomes one character of the same code. The size is passed explicitly, so embedded NUL
// bytes are kept.
QString FromText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Each UTF-16 unit becomes one byte, so the reserve matches the result's length exactly. A unit
// above 0xFF becomes '?', so this conversion loses data for such text.
std::string ToText(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) out += c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?';
  return out;
}

// With kInverted the box shows the negation of the field: a checked box stores false, and a true
// field shows unchecked.
QCheckBox* OptionsBindings::Check(QWidget* parent, const QString& text, const char* name, bool& field,
                                  Shown shown) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  const bool inverted = shown == Shown::kInverted;
  // Using the box as the context object ends the connection when the box is destroyed.
  QObject::connect(box, &QCheckBox::toggled, box, [this, &field, inverted](bool on) {
    field = on != inverted;
    Changed();
  });
  // The signal blocker stops setChecked from firing toggled. Without it, showing the field would
  // write it back and run every reaction.
  OnRefresh([box, &field, inverted] {
    const QSignalBlocker quiet(box);
    box->setChecked(field != inverted);
  });
  return box;
}

// Any non-zero field shows as checked; toggling always stores exactly 0 or 1.
QCheckBox* OptionsBindings::Flag(QWidget* parent, const QString& text, const char* name, int& field) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  QObject::connect(box, &QCheckBox::toggled, box, [this, &field](bool on) {
    field = on ? 1 : 0;
    Changed();
  });
  OnRefresh([box, &field] {
    const QSignalBlocker quiet(box);
    box->setChecked(field != 0);
  });
  return box;
}

// Only bit `bit` changes. For example, field 5 (0b101) with bit 3 checked becomes 13 (0b1101), and
// unchecking it restores 5.
QCheckBox* OptionsBindings::Bit(QWidget* parent, const QString& text, const char* name, int& field, int bit) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  QObject::connect(box, &QCheckBox::toggled, box, [this, &field, bit](bool on) {
    field = on ? (field | (1 << bit)) : (field & ~(1 << bit));
    Changed();
  });
  OnRefresh([box, &field, bit] {
    const QSignalBlocker quiet(box);
    box->setChecked((field >> bit & 1) != 0);
  });
  return box;
}

QSpinBox* OptionsBindings::Number(QWidget* parent, const char* name, int& field, int low, int high,
                                  int step) {
  return Spin(parent, name, field, low, high, step, Typing::kArrowsOnly);
}

QSpinBox* OptionsBindings::TypedNumber(QWidget* parent, const char* name, int& field, int low, int high) {
  return Spin(parent, name, field, low, high, 1, Typing::kDigits);
}

// Number and TypedNumber both come here; they differ only in step and whether the text can be
// typed.
QSpinBox* OptionsBindings::Spin(QWidget* parent, const char* name, int& field, int low, int high, int step,
                                Typing typing) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(low, high);
  spin->setSingleStep(step);
  // The arrows and the arrow keys change it; typing only where asked.
  spin->findChild<QLineEdit*>()->setReadOnly(typing == Typing::kArrowsOnly);
  // valueChanged fires on every step or accepted digit, so the field follows each intermediate
  // value.
  QObject::connect(spin, &QSpinBox::valueChanged, spin, [this, &field](int value) {
    field = value;
    Changed();
  });
  // setValue clamps to the range. A stored field outside low..high is shown clamped, but the field
  // keeps its value because the blocked signal writes nothing back.
  OnRefresh([spin, &field] {
    const QSignalBlocker quiet(spin);
    spin->setValue(field);
  });
  return spin;
}

QLineEdit* OptionsBindings::Text(QWidget* parent, const char* name, std::string& field, int max_length,
                                 Letters letters) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(max_length);
  // The validator is parented to the edit, so it is destroyed with the edit.
  edit->setValidator(new RuleValidator({}, letters, edit));
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this, &field](const QString& text) {
    field = ToText(text);
    Changed();
  });
  OnRefresh([edit, &field] {
    // The compare skips setText when nothing differs, which leaves the text and the cursor where
    // the user has them.
    if (edit->text() == FromText(field)) return;
    const QSignalBlocker quiet(edit);
    edit->setText(FromText(field));
  });
  return edit;
}

// QPlainTextEdit separates lines with '\n' only. The field is stored with CR LF and shown without
// CR: "a\r\nb" is shown as "a\nb" and stored again as "a\r\nb".
QPlainTextEdit* OptionsBindings::Lines(QWidget* parent, const char* name, std::string& field) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit, &field] {
    QString text = edit->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    field = ToText(text);
    Changed();
  });
  OnRefresh([edit, &field] {
    QString text = FromText(field);
    text.remove(QLatin1Char('\r'));
    // The compare is made after removing CR, so an unchanged field does not reset the editor or
    // its cursor.
    if (edit->toPlainText() == text) return;
    const QSignalBlocker quiet(edit);
    edit->setPlainText(text);
  });
  return edit;
}

// The field holds the item index. Index -1, sent when the combo is cleared, is ignored. A field
// outside 0..count-1 shows no selection and keeps its value.
QComboBox* OptionsBindings::Choice(QWidget* parent, const char* name, int& field, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, &field](int index) {
    if (index < 0) return;
    field = index;
    Changed();
  });
  OnRefresh([combo, &field] {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(field >= 0 && field < combo->count() ? field : -1);
  });
  return combo;
}

// Index 1 stores true, and any other non-negative index stores false. With more than two items,
// items from index 2 on would also store false.
QComboBox* OptionsBindings::Toggle(QWidget* parent, const char* name, bool& field, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, &field](int index) {
    if (index < 0) return;
    field = index == 1;
    Changed();
  });
  OnRefresh([combo, &field] {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(field ? 1 : 0);
  });
  return combo;
}

// Running `show` now lets each control display its field as soon as it is built.
void OptionsBindings::OnRefresh(std::function<void()> show) {
  show();
  m_refresh.push_back(std::move(show));
}

// Running `react` now makes dependent controls start enabled or disabled to match the draft.
void OptionsBindings::OnChange(std::function<void()> react) {
  react();
  m_reactions.push_back(std::move(react));
}

// While the closures run, Changed is muted, so a signal that is not blocked (a list's row change,
// say) does not run every reaction once per control. The reactions then run once, after all the
// controls show the new values.
void OptionsBindings::Refresh() {
  m_refreshing = true;
  for (const auto& show : m_refresh) show();
  m_refreshing = false;
  for (const auto& react : m_reactions) react();
}

// Called by every bound control after it writes its field. It does nothing while Refresh is
// showing fields.
void OptionsBindings::Changed() {
  if (m_refreshing) return;
  for (const auto& react : m_reactions) react();
}

}  // namespace brilox
