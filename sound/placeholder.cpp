// Keeps the sound library non-empty until its sources land.
namespace sound_detail {
int placeholder = 0;
}
