// Facts about the running program: its title and version, and the product's contact
// details as the contact window shows them.
#pragma once
#include <string>

namespace bn::shell {

// The product title shown in the main window's caption.
inline constexpr const char* kProductTitle = "澜禾谷宝宝取名软件";

// The contact window's texts: who makes the program, how to reach them, and the two web
// addresses (the home page, and the page the download label opens).
inline constexpr const char* kMakerLine = "澜禾谷宝宝取名软件　由澜禾谷工作室设计制作";
inline constexpr const char* kServicePhoneLine = "客服电话：请见官方主页";
inline constexpr const char* kServiceChatLine = "客服QQ：请见官方主页";
inline constexpr const char* kHomePageAddress = "https://www.example.com/";
inline constexpr const char* kDownloadAddress = "https://www.example.com/download/";

// The server the program talks to for its clock and the update check; empty: none, and
// no link is started. "server.ini" beside the program replaces both (shell/server_link.h).
inline constexpr const char* kServerAddress = "";
// The request scrambler's key list agreed with the server page: an obfuscation, not a secret.
inline constexpr const char* kServerKeys = "83,121,7,240,19,66,158,201";

// The program's file version from its own version resource, as four numbers joined
// by "." ("1.2.1.6"); empty when the resource cannot be read.
std::string program_file_version();

// The main window's caption: the product title followed by the file version.
std::string main_window_caption();

}  // namespace bn::shell
