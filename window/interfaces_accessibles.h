// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of what the window tells a screen reader: the accessible
// interfaces that Qt lacks for the unit list and the sketch. The texts
// themselves are the exercise's (accessible.h).
#pragma once

#include <QComboBox>
#include <QPlainTextEdit>

namespace trigonex {

// The unit list. A class of its own so that a screen reader hears its prompt
// as its name: Qt on Unix names an editable list after the text it holds.
class ListeUnites : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

// The write-up's lines, read-only, as seen and copied; a screen reader is
// given the same lines in words (parole.h), one spoken line for each seen
// line, the caret on the same line.
class LignesRedaction : public QPlainTextEdit {
    Q_OBJECT
public:
    LignesRedaction(const QString& vu, const QString& dit, QWidget* parent)
        : QPlainTextEdit(vu, parent), dit_(dit) {}
    const QString& dit() const { return dit_; }

private:
    QString dit_;
};

// Where the window says what a screen reader would not hear otherwise: each
// announcement shows it anew, as a notification whose name is the text.
// It draws nothing; the pupil who sees the window sees what it says.
class Annonce : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void dire(const QString& texte);
    const QString& texte() const { return texte_; }

private:
    QString texte_;
};

// Installs, once for the program, the interfaces of the window (a window),
// the unit list (named after its prompt), the sketch (a picture), the edit
// boxes, the write-up's lines, the text of the message boxes and the announcements.
void installer_interfaces_accessibles();

} // namespace trigonex
