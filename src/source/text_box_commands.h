#pragma once
// The command ids of the source text box.

// The text box control; its id also arrives as a command.
constexpr int kCtlTextBox = 501;
// Notification code of the text box when it receives the keyboard focus.
constexpr int kTextBoxFocusCode = 0x0100;
