// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of what the window tells a screen reader: the accessible
// interfaces that Qt lacks for the unit list and the sketch. The texts
// themselves are the exercise's (accessible.h).
#pragma once

#include <QComboBox>

namespace trigonex {

// The unit list. A class of its own so that a screen reader hears its prompt
// as its name: Qt on Unix names an editable list after the text it holds.
class ListeUnites : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

// Installs, once for the program, the interfaces of the window (a window),
// the unit list (named after its prompt) and the sketch (a picture).
void installer_interfaces_accessibles();

} // namespace trigonex
