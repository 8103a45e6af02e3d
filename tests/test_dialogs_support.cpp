// Gives the shared test doubles their meta-object code.
#include "test_dialogs_support.h"
