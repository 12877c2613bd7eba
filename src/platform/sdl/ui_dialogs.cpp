// Dialogs drawn in the game window from their templates: buttons, static
// texts, edit fields and list boxes placed in dialog units.
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/end_signal.h"
#include "platform/sdl/imgui_layer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text.h"
#include "platform/ui_internal.h"

namespace plat {
namespace {

void Command(Window* window, int id) {
  // The procedure may open another dialog: it runs after the frame.
  sdl::AfterFrame([window, id] { ui::SendDialogCommand(ui::DialogOf(window), id); });
}

// An edit field holds CP932 text: a character without a CP932 form is not
// taken (typed or pasted), rather than turned into '?'.
int KeepCp932(ImGuiInputTextCallbackData* data) {
  char utf8[5];
  return HasCp932Form(ImTextCharToUtf8(utf8, data->EventChar)) ? 0 : 1;
}

void DrawControl(ui::Dialog* dialog, ui::Control& c, float ux, float uy, float top) {
  const ImVec2 size(c.width * ux, c.height * uy);
  ImGui::SetCursorPos(ImVec2(c.x * ux, top + c.y * uy));
  ImGui::PushID(c.id);
  switch (c.kind) {
    case ui::ControlKind::kButton:
    case ui::ControlKind::kDefaultButton: {
      const bool isDefault = c.kind == ui::ControlKind::kDefaultButton;
      if (isDefault) ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f);
      if (ImGui::Button(Cp932ToUtf8(c.text).c_str(), size)) Command(dialog->window, c.id);
      if (isDefault) ImGui::PopStyleVar();
      break;
    }
    case ui::ControlKind::kStatic: {
      // Clipped to its width; a line of text is never cut off below (the
      // template's height can be less than the font's line).
      const ImVec2 at = ImGui::GetCursorScreenPos();
      const float height = std::max(size.y, ImGui::GetTextLineHeightWithSpacing());
      ImGui::PushClipRect(at, ImVec2(at.x + size.x, at.y + height), true);
      ImGui::TextUnformatted(Cp932ToUtf8(c.text).c_str());
      ImGui::PopClipRect();
      break;
    }
    case ui::ControlKind::kEdit:
      if (c.editingFrom != c.text) {
        c.editing = Cp932ToUtf8(c.text);
        c.editingFrom = c.text;
      }
      ImGui::SetNextItemWidth(size.x);
      if (c.keepFocus) {
        ImGui::SetKeyboardFocusHere();
        c.keepFocus = false;
      }
      {
        // Escape leaves the typed text as it is (the dialog gets it as a
        // command); the field does not go back to its text before editing.
        const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));
        const bool enter = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) ||
                           ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter));
        const std::string typed = c.editing;
        if (ImGui::InputText("##edit", &c.editing, ImGuiInputTextFlags_CallbackCharFilter, KeepCp932)) {
          if (escape) {
            c.editing = typed;
          } else {
            c.text = Utf8ToCp932(c.editing);
            c.editingFrom = c.text;
          }
        }
        // Return and Escape are the dialog's commands, not the end of the
        // typing: the field keeps the focus, as an edit box does.
        if (ImGui::IsItemDeactivated() && (enter || escape)) c.keepFocus = true;
      }
      break;
    case ui::ControlKind::kListBox:
      if (ImGui::BeginListBox("##list", size)) {
        for (size_t i = 0; i < c.lines.size(); ++i) {
          ImGui::PushID(static_cast<int>(i));
          const bool selected = c.selection == static_cast<int>(i);
          if (ImGui::Selectable(Cp932ToUtf8(c.lines[i]).c_str(), selected)) c.selection = static_cast<int>(i);
          if (selected && (ImGui::IsWindowAppearing() || c.scrollToSelection)) ImGui::SetScrollHereY();
          ImGui::PopID();
        }
        ImGui::EndListBox();
      }
      c.scrollToSelection = false;
      break;
  }
  ImGui::PopID();
}

// The arrow keys, Home and End move the selection of the dialog's list box
// while no control is being used (as in a list box with the focus).
void MoveListSelection(ui::Dialog* dialog) {
  if (ImGui::IsAnyItemActive()) return;
  for (ui::Control& c : dialog->controls) {
    if (c.kind != ui::ControlKind::kListBox || c.lines.empty()) continue;
    const int last = static_cast<int>(c.lines.size()) - 1;
    int to = c.selection;
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow))) to = c.selection < 0 ? 0 : std::max(0, to - 1);
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow))) to = std::min(last, to + 1);
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Home))) to = 0;
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_End))) to = last;
    if (to != c.selection) {
      c.selection = to;
      c.scrollToSelection = true;
    }
    return;
  }
}

void DrawDialog(ui::Dialog* dialog) {
  const float ux = sdl::DialogUnitX(), uy = sdl::DialogUnitY();
  const float titleBar = ImGui::GetFrameHeight();
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x / 2, io.DisplaySize.y / 2),
                          dialog->centred ? ImGuiCond_Always : ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  dialog->centred = false;
  ImGui::SetNextWindowSize(ImVec2(dialog->source->width * ux, titleBar + dialog->source->height * uy));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  // Each dialog is a UI window of its own, with no state left by an earlier
  // one: a dialog opened again appears again, centred.
  char id[96];
  std::snprintf(id, sizeof id, "###%s#%u", dialog->source->name, dialog->serial);
  const std::string title = Cp932ToUtf8(dialog->title) + id;
  bool open = true;
  const bool shown = ImGui::Begin(title.c_str(), dialog->source->closeBox ? &open : nullptr,
                                  ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                      ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                      ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleVar();
  if (shown) {
    for (ui::Control& c : dialog->controls) DrawControl(dialog, c, ux, uy, titleBar);
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) {
      MoveListSelection(dialog);
      if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) ||
          ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter))) {
        Command(dialog->window, ui::DefaultButtonId(*dialog));
      } else if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
        Command(dialog->window, kIdCancel);
      }
    }
    // Its place on the screen, for GetWindowRect.
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    int left = 0, top = 0;
    sdl::LogicalToScreen(dialog->window->host, pos.x, pos.y, &left, &top);
    dialog->window->rect = Rect{left, top, left + static_cast<int>(size.x), top + static_cast<int>(size.y)};
  }
  ImGui::End();
  if (!open) Command(dialog->window, kIdCancel);  // the close box
}

}  // namespace

void ui::RunModalDialog(Window* window) {
  Dialog* dialog = DialogOf(window);
  if (dialog == nullptr || dialog->ended) return;
  Window* host = window->host;
  if (!sdl::UiReady(host)) {
    dialog->ended = true;  // nothing can show it
    dialog->endCode = -1;
    return;
  }
  sdl::RunModal(
      host,
      [window] {
        if (Dialog* d = DialogOf(window)) DrawDialog(d);
      },
      [window] {
        const Dialog* d = DialogOf(window);
        return d == nullptr || d->ended;
      });
  // The program is being ended from outside: the dialog closes as cancelled.
  dialog = DialogOf(window);
  if (dialog && !dialog->ended && EndSignalled()) EndDialog(window, kIdCancel);
}

void sdl::DrawModelessDialogs(Window* host) {
  for (ui::Dialog* dialog : ui::LiveDialogs()) {
    if (!dialog->modal && dialog->window->host == host) DrawDialog(dialog);
  }
}

}  // namespace plat
