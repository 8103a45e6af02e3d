#pragma once
// The command ids of the source text box. Its menu items and their ids are
// the table TextBoxCommands() of source/text_box_menu.h.

// The text box control; its id also arrives as a command.
constexpr int kCtlTextBox = 501;
// Notification code of the text box when it receives the keyboard focus.
constexpr int kTextBoxFocusCode = 0x0100;
// The separators of the text box menu; never acted on.
constexpr int kTextBoxSeparator = 600;
