#pragma once
// Resource ids shared by the resource scripts and the code.
#define IDI_APP_ICON 129

// Embedded data files (RCDATA).
#define IDR_MAIN_DATABASE 201
#define IDR_SKIN_ARCHIVE 202
