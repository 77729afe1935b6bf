/*
 * Computes progress bar fills and refits labels to their boxes after a text change.
 */
#include "progression/record_row.h"

#include <algorithm>

#include "ui/fit_text.h"
#include "ui/localised_text.h"

namespace trio {

float ProgressFill(int value, int target) {
  if (target <= 0) return 1.0f;
  // Cast before dividing: 3 of 4 gives 0.75, not 0; 5 of 4 is clamped to 1.
  return std::clamp(static_cast<float>(value) / static_cast<float>(target), 0.0f, 1.0f);
}

void Refit(engine::Node* node) {
  if (auto* fit = node ? node->GetComponent<FitText>() : nullptr) fit->Fit();
}

void ShowFittedTextId(engine::Node* node, const std::string& id) {
  ShowTextId(node, id);
  Refit(node);
}

}  // namespace trio
