#pragma once
// A new, empty cloud with every default.

#include <string_view>

#include "document/cloud_document.h"

// `programFolder` (UTF-8) ends with "/". The cloud is a code-page document
// unless the folder needs UTF-8.
void ResetCloud(CloudDocument& doc, std::string_view programFolder);
