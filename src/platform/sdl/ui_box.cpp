// Message boxes: drawn in the game window when it can show them, else the
// window system's own box, else the error stream.
#include <imgui.h>

#include <cstdio>
#include <string>

#include "platform/sdl/imgui_layer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text.h"
#include "platform/ui_internal.h"
#include "platform/window.h"

namespace plat {
namespace {

struct Button {
  const char* label;
  int answer;
};

// The first button is the one Return picks, and closeAnswer always repeats the answer of one of
// the buttons.
struct BoxButtons {
  Button buttons[2];
  int count;
  int closeAnswer;  // Escape, the close box, or a box that cannot be shown
};

// The low four bits of flags choose the set, and any value without a case of its own gets a lone
// OK, where closing the box also answers kIdOk.
BoxButtons ButtonsOf(unsigned flags) {
  switch (flags & 0xF) {
    case kBoxYesNo: return {{{"はい", kIdYes}, {"いいえ", kIdNo}}, 2, kIdNo};
    case kBoxOkCancel: return {{{"OK", kIdOk}, {"キャンセル", kIdCancel}}, 2, kIdCancel};
    default: return {{{"OK", kIdOk}, {}}, 1, kIdOk};
  }
}

// The icon: a round badge with a sign, or a triangle for a warning.
void DrawIcon(unsigned icon, ImVec2 at, float size) {
  if (icon == 0) return;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 centre(at.x + size / 2, at.y + size / 2);
  const char* sign = icon == kBoxIconError ? "×" : icon == kBoxIconQuestion ? "?" : icon == kBoxIconWarning ? "!" : "i";
  if (icon == kBoxIconWarning) {
    draw->AddTriangleFilled(ImVec2(centre.x, at.y), ImVec2(at.x + size, at.y + size), ImVec2(at.x, at.y + size),
                            IM_COL32(240, 190, 30, 255));
  } else {
    const ImU32 colour = icon == kBoxIconError ? IM_COL32(200, 40, 40, 255) : IM_COL32(40, 90, 200, 255);
    draw->AddCircleFilled(centre, size / 2, colour, 24);
  }
  const ImVec2 text = ImGui::CalcTextSize(sign);
  // The triangle is widest at its foot, so the warning sign sits lower than the centre: 4 pixels
  // for a size of 32.
  draw->AddText(ImVec2(centre.x - text.x / 2, centre.y - text.y / 2 + (icon == kBoxIconWarning ? size / 8 : 0)),
                IM_COL32(255, 255, 255, 255), sign);
}

// One frame of the box; *answer is set once a button, Return or Escape chose.
void DrawBox(const std::string& caption, const std::string& text, unsigned flags, const BoxButtons& b, int* answer) {
  const ImGuiIO& io = ImGui::GetIO();
  // Set in every frame, with the pivot at the box's middle, so that the box stays centred while it
  // resizes itself to its contents.
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x / 2, io.DisplaySize.y / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  bool open = true;
  // ImGui takes the window's identity from "###box" alone, so the caption can be any text without
  // changing which window this is.
  const std::string title = caption + "###box";
  if (!ImGui::Begin(title.c_str(), &open,
                    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                        ImGuiWindowFlags_NoMove)) {
    // ImGui needs End after every Begin, even one that returned false.
    ImGui::End();
    return;
  }
  const unsigned icon = flags & 0xF0;
  const float iconSize = 32.0f;
  if (icon != 0) {
    DrawIcon(icon, ImGui::GetCursorScreenPos(), iconSize);
    ImGui::Dummy(ImVec2(iconSize, iconSize));
    ImGui::SameLine(0, 12);
  }
  // A box that sizes itself to its contents sets no limit for long lines, so they wrap after 60%
  // of the display's width: 480 for a width of 800.
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + io.DisplaySize.x * 0.6f);
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopTextWrapPos();
  ImGui::Spacing();
  const float width = 96.0f;
  // Two buttons with a spacing of 8 make a row of 96 + 8 + 96 = 200.
  const float row = b.count * width + (b.count - 1) * ImGui::GetStyle().ItemSpacing.x;
  const float start = (ImGui::GetWindowContentRegionMax().x - row) / 2;
  // When the text is narrower than the row, start falls left of the cursor, and the row begins at
  // the cursor instead.
  ImGui::SetCursorPosX(start > ImGui::GetCursorPosX() ? start : ImGui::GetCursorPosX());
  for (int i = 0; i < b.count; ++i) {
    if (i > 0) ImGui::SameLine();
    if (ImGui::Button(b.buttons[i].label, ImVec2(width, 0))) *answer = b.buttons[i].answer;
  }
  // Tested after the buttons, so a key overrides a click made in the same frame, and Return wins
  // over Escape.
  if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter))) {
    *answer = b.buttons[0].answer;
  } else if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)) || !open) {
    *answer = b.closeAnswer;
  }
  ImGui::End();
}

int SystemBox(Window* owner, const std::string& caption, const std::string& text, unsigned flags, const BoxButtons& b) {
  SDL_MessageBoxButtonData buttons[2];
  for (int i = 0; i < b.count; ++i) {
    Uint32 f = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    // A lone OK button gets both flags, so Return and Escape both choose it.
    if (b.buttons[i].answer == b.closeAnswer) f |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[i] = {f, b.buttons[i].answer, b.buttons[i].label};
  }
  const unsigned icon = flags & 0xF0;
  const Uint32 sdlFlags = icon == kBoxIconError     ? SDL_MESSAGEBOX_ERROR
                          : icon == kBoxIconWarning ? SDL_MESSAGEBOX_WARNING
                                                    : SDL_MESSAGEBOX_INFORMATION;
  // A dialog has no SDL window of its own, so the parent is its host's; without a live owner the
  // box has no parent.
  SDL_Window* parent = IsWindowAlive(owner) && owner->host ? owner->host->sdl : nullptr;
  SDL_MessageBoxData data{sdlFlags, parent, caption.c_str(), text.c_str(), b.count, buttons, nullptr};
  int answer = b.closeAnswer;
  if (SDL_ShowMessageBox(&data, &answer) != 0) {
    // No way to show a box (no display): the text goes to the error stream.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return b.closeAnswer;
  }
  // SDL reports -1 when the box was closed without choosing a button.
  return answer < 0 ? b.closeAnswer : answer;
}

}  // namespace

int MessageBox(Window* owner, const char* textCp932, const char* captionCp932, unsigned flags) {
  const std::string text = Cp932ToShownUtf8(textCp932 ? textCp932 : "");
  const std::string caption = Cp932ToUtf8(captionCp932 ? captionCp932 : "");
  const BoxButtons buttons = ButtonsOf(flags);
  // Sent with a zero high word, unlike the focus changes of the window system, so the owner's
  // procedure can tell a box from a real loss of focus.
  ui::SendOwnerActivation(owner, false);
  // Zero means that nothing is chosen yet and keeps the modal loop running, so no button may have
  // 0 as its answer.
  int answer = 0;
  Window* host = IsWindowAlive(owner) ? owner->host : nullptr;
  if (sdl::UiReady(host)) {
    sdl::RunModal(
        host, [&] { DrawBox(caption, text, flags, buttons, &answer); }, [&] { return answer != 0; });
    if (answer == 0) answer = buttons.closeAnswer;  // the window went away, or an end signal came
  } else {
    answer = SystemBox(owner, caption, text, flags, buttons);
  }
  // The owner may have been destroyed while the box was up; SendOwnerActivation then sends
  // nothing.
  ui::SendOwnerActivation(owner, true);
  return answer;
}

}  // namespace plat
