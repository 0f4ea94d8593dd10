// Drawing the message boxes and reading their answers.
#include "display/live/message_box.h"

#include <algorithm>

#include "platform/host.h"

namespace display::live {
namespace {

constexpr int kMaxTextColumns = 72;   // longer lines are wrapped
constexpr int kMaxTextLines = 15;     // the box keeps to the 25-row plane
constexpr int kButtonColumns = 8;
constexpr int kButtonGap = 2;
constexpr int kBorder = 1;            // pixels of outline around the cells

// The text's lines, split at line breaks and wrapped at kMaxTextColumns.
std::vector<std::string> text_lines(const std::string& text) {
  // Each line break starts a new line, and the do-while pushes every piece, empty ones included.
  // Empty text gives one empty line, a trailing break a last empty line, and a 150-character line
  // gives 72, 72 and 6.
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos
                                                                    : end - start);
    do {
      lines.push_back(line.substr(0, kMaxTextColumns));
      line.erase(0, std::min<size_t>(line.size(), kMaxTextColumns));
    } while (!line.empty());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Lines past the fifteenth are dropped. With at most 72 + 4 columns and 15 + 5 rows, the box is
  // at most 610 x 322 pixels, so it fits the 640 x 400 plane.
  if (lines.size() > static_cast<size_t>(kMaxTextLines)) lines.resize(kMaxTextLines);
  return lines;
}

// Paints into a box picture in box-relative pixels.
class BoxPainter {
 public:
  explicit BoxPainter(BoxPicture& box) : box_(box) {}

  // Corners are inclusive. Pixels outside the box are clipped, not written.
  void fill(int x1, int y1, int x2, int y2, uint32_t colour) {
    for (int y = std::max(y1, 0); y <= std::min(y2, box_.height - 1); ++y) {
      uint32_t* row = box_.pixels.data() + static_cast<size_t>(y) * box_.width;
      for (int x = std::max(x1, 0); x <= std::min(x2, box_.width - 1); ++x) row[x] = colour;
    }
  }

  void outline(int x1, int y1, int x2, int y2, uint32_t colour) {
    fill(x1, y1, x2, y1, colour);
    fill(x1, y2, x2, y2, colour);
    fill(x1, y1, x1, y2, colour);
    fill(x2, y1, x2, y2, colour);
  }

  // Text from the cell (column, row) of the box; glyph pixels in `ink`, the
  // rest of each cell in `paper`.
  void text(int column, int row, const std::string& text, uint32_t ink, uint32_t paper) {
    for (size_t i = 0; i < text.size(); ++i) {
      // The glyph has one byte per row with the leftmost pixel in the top bit, hence the shift by
      // 7 - gx.
      const uint8_t* rows = platform::character_glyph(static_cast<uint8_t>(text[i]), kCellHeight);
      const int cell_x = kBorder + (column + static_cast<int>(i)) * kCellWidth;
      const int cell_y = kBorder + row * kCellHeight;
      for (int gy = 0; gy < kCellHeight; ++gy) {
        for (int gx = 0; gx < kCellWidth; ++gx) {
          const bool set = (rows[gy] >> (7 - gx)) & 1;
          fill(cell_x + gx, cell_y + gy, cell_x + gx, cell_y + gy, set ? ink : paper);
        }
      }
    }
  }

 private:
  BoxPicture& box_;
};

struct ButtonLabel {
  const char* label;
  BoxAnswer answer;
};

}  // namespace

BoxPicture draw_box(const BoxRequest& request) {
  const std::vector<std::string> lines = text_lines(request.text);
  std::vector<ButtonLabel> labels;
  if (request.kind == BoxKind::kYesNo) {
    labels = {{"Yes", BoxAnswer::kYes}, {"No", BoxAnswer::kNo}};
  } else {
    labels = {{"OK", BoxAnswer::kOk}};
  }
  // Yes/No gives 2 * 8 + 2 = 18 columns and OK gives 8, so the box is never narrower than its
  // buttons.
  const int buttons_columns =
      static_cast<int>(labels.size()) * kButtonColumns +
      (static_cast<int>(labels.size()) - 1) * kButtonGap;
  const std::string caption = request.caption.substr(0, kMaxTextColumns);

  int text_columns = std::max(static_cast<int>(caption.size()), buttons_columns);
  for (const std::string& line : lines) {
    text_columns = std::max(text_columns, static_cast<int>(line.size()));
  }
  // Columns: margin of 2 on each side. Rows: title, blank, lines, blank,
  // buttons, blank.
  const int columns = text_columns + 4;
  const int rows = static_cast<int>(lines.size()) + 5;

  BoxPicture box;
  // For example, OK with the text "Hello" and a short caption gives 8 + 4 = 12 columns and 6 rows.
  // That is 98 x 98 pixels, placed at (271, 151).
  box.width = columns * kCellWidth + 2 * kBorder;
  box.height = rows * kCellHeight + 2 * kBorder;
  box.x = (kPlaneWidth - box.width) / 2;
  box.y = (kPlaneHeight - box.height) / 2;
  box.pixels.assign(static_cast<size_t>(box.width) * box.height, kBoxBody);

  BoxPainter paint(box);
  paint.fill(kBorder, kBorder, box.width - 1 - kBorder, kBorder + kCellHeight - 1,
             kBoxTitleBar);
  // The caption starts one column in, on the title bar (row 0), while the text lines start two
  // columns in from row 2.
  paint.text(1, 0, caption, kBoxTitleText, kBoxTitleBar);
  for (size_t i = 0; i < lines.size(); ++i) {
    paint.text(2, 2 + static_cast<int>(i), lines[i], kBoxText, kBoxBody);
  }

  // This is the second-to-last row, so a blank row stays below the buttons.
  const int button_row = rows - 2;
  int column = (columns - buttons_columns) / 2;
  for (const ButtonLabel& label : labels) {
    const std::string name = label.label;
    const int x1 = kBorder + column * kCellWidth;
    const int y1 = kBorder + button_row * kCellHeight;
    const int x2 = x1 + kButtonColumns * kCellWidth - 1;
    const int y2 = y1 + kCellHeight - 1;
    paint.fill(x1, y1, x2, y2, kBoxButtonFace);
    // "Yes" starts (8 - 3) / 2 = 2 cells into its button and "OK" starts 3 cells in.
    const int label_column = column + (kButtonColumns - static_cast<int>(name.size())) / 2;
    paint.text(label_column, button_row, name, kBoxText, kBoxButtonFace);
    // The outline is drawn one pixel outside the face, inside the 16-pixel gap between buttons.
    // Clicks on it do not count as the button.
    paint.outline(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kBoxText);
    // Stored in plane coordinates by adding the box's offset, because button_at is given plane
    // points from the mouse.
    box.buttons.push_back({box.x + x1, box.y + y1, box.x + x2, box.y + y2, label.answer});
    column += kButtonColumns + kButtonGap;
  }
  // The outline lies on the kBorder pixels reserved around the cell grid.
  paint.outline(0, 0, box.width - 1, box.height - 1, kBoxText);
  return box;
}

BoxAnswer button_at(const BoxPicture& box, int plane_x, int plane_y) {
  for (const BoxButton& button : box.buttons) {
    if (plane_x >= button.x1 && plane_x <= button.x2 && plane_y >= button.y1 &&
        plane_y <= button.y2) {
      return button.answer;
    }
  }
  return BoxAnswer::kNone;
}

BoxAnswer answer_for_key(BoxKind kind, unsigned char key) {
  constexpr unsigned char kEnter = 13;
  constexpr unsigned char kEscape = 27;
  // An OK box takes Enter, Escape, space or O. In a Yes/No box, Enter means Yes and Escape means
  // No.
  if (kind == BoxKind::kOk) {
    return (key == kEnter || key == kEscape || key == ' ' || key == 'o' || key == 'O')
               ? BoxAnswer::kOk
               : BoxAnswer::kNone;
  }
  if (key == 'y' || key == 'Y' || key == kEnter) return BoxAnswer::kYes;
  if (key == 'n' || key == 'N' || key == kEscape) return BoxAnswer::kNo;
  return BoxAnswer::kNone;
}

}  // namespace display::live
