#pragma once
// The main window's control layout and caption.
//
// Controls, by id: text box 501 at (10, 50); canvas 502 (sunken edge, its
// inner size is CloudBitmap's); status bar 503 at the bottom; toolbar 504 at
// the top (menus.toolbar); colour boxes 505 and 506 and the gradient strip 508
// at the left edge (menus.legend).

struct CommandContext;

// Places the controls for the current client size, then maps the mask, makes
// the cloud pictures at the canvas size and draws. `adjustHeight` 1 (the
// hide-text command) also shrinks the client height by 110 when the text box
// goes and grows it by 110 when it comes back.
void LayoutMainWindow(CommandContext& context, int adjustHeight);

// Sets the caption from the show-name flag and the current cloud file name.
void UpdateCaption(CommandContext& context);
