/*
 * Turns a PortOpenError into the sentence shown to the user, in Chinese when the language id is 2
 * and in English for any other id, naming the device that failed.
 */
#include "link/session_io.h"

namespace pq {

std::string PortOpenErrorText(const PortOpenError& e, int languageId) {
    const bool zh = languageId == 2;
    const std::string& d = e.device;
    // Only the Unavailable message uses this suffix; an empty detail adds nothing, so no empty
    // parentheses appear.
    const std::string why = e.detail.empty() ? std::string() : " (" + e.detail + ")";
    switch (e.kind) {
        case PortOpenError::Kind::NoPortChosen:
            return zh ? "未选择串口：请在“设置”菜单中选择串口。" : "No serial port is chosen: pick one in the port settings.";
        case PortOpenError::Kind::Missing:
            return zh ? d + " 不存在（设备已拔出？）。" : d + " does not exist (unplugged?).";
        case PortOpenError::Kind::NoPermission:
#ifdef __linux__
            return zh ? "没有 " + d + " 的访问权限。请将用户加入 dialout 组（sudo usermod -aG dialout $USER）后重新登录。"
                      : "No permission to use " + d +
                            ". Add your user to the \"dialout\" group (sudo usermod -aG dialout $USER) and log in again.";
#else
            return zh ? "没有 " + d + " 的访问权限。" : "No permission to use " + d + ".";
#endif
        case PortOpenError::Kind::Unavailable:
            return zh ? d + " 无法打开，可能正被其他程序使用" + why + "。"
                      : d + " could not be opened; another program may be using it" + why + ".";
        case PortOpenError::Kind::Unknown: break;
    }
    // Unknown, and any kind not handled above, yields an empty string.
    return {};
}

}  // namespace pq
