// What the rows of the achievement and task pages share: finding their widgets by name below
// the row, the fill of their progress bars, and labels that keep fitting their boxes.
#pragma once

#include <string>
#include <string_view>

#include "platform/log/dev_log.h"
#include "platform/scene/node.h"

namespace trio {

// The fill of a progress bar, min(value / target, 1) in floating point; full for a target of
// 0 or less (nothing left to do), empty below 0.
float ProgressFill(int value, int target);

// Shows text `id` on the text of `node` as ShowTextId does, then fits it again when the node
// carries a FitText (a stage's title or a button's label changes with the record).
void ShowFittedTextId(engine::Node* node, const std::string& id);
// Fits the text of `node` to its box again, when it carries a FitText.
void Refit(engine::Node* node);

class RecordRow {
 public:
  RecordRow(engine::Node& row, std::string_view owner) : m_row(row), m_owner(owner) {}

  // The node called `name` anywhere below the row; a missing `required` one is logged.
  engine::Node* Node(std::string_view name, bool required) const {
    engine::Node* n = m_row.FindDeep(name);
    if (!n && required) Missing(name);
    return n;
  }
  template <class T>
  T* Widget(std::string_view name, bool required) const {
    engine::Node* n = m_row.FindDeep(name);
    T* widget = n ? n->GetComponent<T>() : nullptr;
    if (!widget && required) Missing(name);
    return widget;
  }

 private:
  void Missing(std::string_view name) const {
    engine::DevLog::Write(std::string(m_owner) + ": row \"" + m_row.name() + "\" has no \"" +
                          std::string(name) + "\"");
  }

  engine::Node& m_row;
  std::string_view m_owner;
};

}  // namespace trio
