/*
 * Builds the modal dialog that asks how a picture is to be exported and turns its widgets back
 * into an `ExportOptions`. SizeBox creates the size controls and records them in an ExportFields,
 * the caller adds the two check boxes, and ReadFields collects the answers once the dialog is
 * accepted. The size mode is not stored as such: a nonzero dpi means print, else a nonzero width
 * means width, else the scale counts.
 */
#include "dialogs/export_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/trace.h"

namespace {

// Button ids in the group SizeBox makes, so an initial mode can be looked up as a button.
enum SizeMode { kByScale = 0, kByWidth = 1, kForPrint = 2 };

// Plain pointers that own nothing: the widgets belong to the dialog through their Qt parents, so
// read them only while it lives.
struct ExportFields {
    QRadioButton* byScale;
    QRadioButton* byWidth;
    QRadioButton* forPrint;
    QComboBox* scale;
    QSpinBox* width;
    QSpinBox* dpi;
    QComboBox* paper;
    QCheckBox* transparent;
    QCheckBox* outlines;
};

// Position of an exactly equal scale in kExportScales: 4 gives 2, while an unlisted 3 gives 0, the
// 1x entry.
int ScaleIndex(double scale) {
    for (int i = 0; i < int(std::size(kExportScales)); ++i)
        if (kExportScales[i] == scale) return i;
    return 0;
}

QGroupBox* SizeBox(ExportFields& f, const ExportOptions& initial) {
    auto* box = new QGroupBox(QStringLiteral("Size"));
    auto* grid = new QGridLayout(box);
    f.byScale = new QRadioButton(QStringLiteral("Scale"));
    f.scale = new QComboBox;
    for (int scale : kExportScales) f.scale->addItem(QStringLiteral("%1x").arg(scale), scale);
    f.scale->setCurrentIndex(ScaleIndex(initial.scale));
    f.byWidth = new QRadioButton(QStringLiteral("Width"));
    f.width = new QSpinBox;
    // The range must come before the value: a new spin box stops at 99 and would cut 1920 down to
    // that.
    f.width->setRange(1, kMaxExportSide);
    f.width->setSuffix(QStringLiteral(" pixels"));
    f.width->setValue(initial.width > 0 ? initial.width : 1920);
    f.forPrint = new QRadioButton(QStringLiteral("Print"));
    f.dpi = new QSpinBox;
    f.dpi->setRange(36, 2400);
    f.dpi->setSuffix(QStringLiteral(" dpi"));
    f.dpi->setValue(initial.dpi > 0 ? initial.dpi : 300);
    f.paper = new QComboBox;
    for (const PaperName& p : PaperSizes())
        f.paper->addItem(QString::fromLatin1(p.name), static_cast<int>(p.paper));
    f.paper->setCurrentIndex(f.paper->findData(static_cast<int>(initial.paper)));
    grid->addWidget(f.byScale, 0, 0);
    grid->addWidget(f.scale, 0, 1, 1, 2);
    grid->addWidget(f.byWidth, 1, 0);
    grid->addWidget(f.width, 1, 1, 1, 2);
    grid->addWidget(f.forPrint, 2, 0);
    grid->addWidget(f.dpi, 2, 1);
    grid->addWidget(f.paper, 2, 2);
    auto* group = new QButtonGroup(box);
    group->addButton(f.byScale, kByScale);
    group->addButton(f.byWidth, kByWidth);
    group->addButton(f.forPrint, kForPrint);
    // Dpi is tested first, so dpi 300 with width 800 opens as print.
    const int mode = initial.dpi > 0 ? kForPrint : initial.width > 0 ? kByWidth : kByScale;
    group->button(mode)->setChecked(true);
    // Copies the pointers, as the lambda outlives this call; the size widgets must therefore all
    // exist by now.
    auto follow = [f] {
        f.scale->setEnabled(f.byScale->isChecked());
        f.width->setEnabled(f.byWidth->isChecked());
        f.dpi->setEnabled(f.forPrint->isChecked());
        f.paper->setEnabled(f.forPrint->isChecked());
    };
    QObject::connect(group, &QButtonGroup::idToggled, box, follow);
    // The initial button was checked before the connection existed, so the enabled states are set
    // once by hand.
    follow();
    return box;
}

// Writes 0 for the modes not chosen: width 1920 gives width 1920 and dpi 0. Scale and paper are
// kept even when disabled.
ExportOptions ReadFields(const ExportFields& f, ExportOptions options) {
    options.scale = f.scale->currentData().toInt();
    options.width = f.byWidth->isChecked() ? f.width->value() : 0;
    options.dpi = f.forPrint->isChecked() ? f.dpi->value() : 0;
    options.paper = static_cast<PaperSize>(f.paper->currentData().toInt());
    if (f.transparent->isEnabled()) options.transparent = f.transparent->isChecked();
    if (f.outlines->isEnabled()) options.outlines = f.outlines->isChecked();
    return options;
}

}  // namespace

std::optional<ExportOptions> AskExportOptions(const ExportOptionsOwner& owner,
                                              const ExportOptions& initial) {
    TRACE_ENTRY();
    // Answers before any widget is created, so no window is needed on this path.
    if (owner.responder) return owner.responder(initial);
    QDialog dialog(owner.window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(QStringLiteral("Export Picture"));
    ExportFields f{};
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(SizeBox(f, initial));
    const PictureFormat format = initial.format;
    f.transparent = new QCheckBox(QStringLiteral("Transparent background"));
    f.transparent->setChecked(initial.transparent);
    f.transparent->setEnabled(format != PictureFormat::Bmp);
    f.outlines = new QCheckBox(QStringLiteral("Words as outlines instead of text"));
    f.outlines->setChecked(initial.outlines);
    f.outlines->setEnabled(format == PictureFormat::Svg || format == PictureFormat::Pdf);
    layout->addWidget(f.transparent);
    layout->addWidget(f.outlines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ReadFields(f, initial);
}
