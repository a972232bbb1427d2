// Keeps the text library non-empty until its sources land.
namespace text_detail {
int placeholder = 0;
}
