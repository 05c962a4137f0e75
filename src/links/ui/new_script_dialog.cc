#include "links/ui/new_script_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "links/script_folder.h"

namespace brilox {

ScriptNameValidator::ScriptNameValidator(std::function<void()> refused, QObject* parent)
    : QValidator(parent), m_refused(std::move(refused)) {}

QValidator::State ScriptNameValidator::validate(QString& input, int& /*position*/) const {
  for (QChar c : input) {
    if (c.unicode() > 0x7F || !IsScriptNameCharacter(static_cast<char>(c.unicode()))) {
      if (m_refused) m_refused();
      return Invalid;
    }
  }
  return Acceptable;
}

NewScriptDialog::NewScriptDialog(const QString& title, const QString& cancel_caption,
                                 std::function<bool(const std::string& name)> create, QWidget* parent,
                                 std::function<void()> refused)
    : QDialog(parent), m_create(std::move(create)) {
  setWindowTitle(title);
  if (!refused) refused = [] { QApplication::beep(); };
  m_name = new QLineEdit(this);
  m_name->setMaxLength(255);
  m_name->setValidator(new ScriptNameValidator(std::move(refused), m_name));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  m_ok->setEnabled(false);
  buttons->button(QDialogButtonBox::Cancel)->setText(cancel_caption);
  connect(m_name, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    const std::string name = m_name->text().toStdString();
    if (!name.empty() && (!m_create || m_create(name))) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_name);
  layout->addWidget(buttons);
}

}  // namespace brilox
