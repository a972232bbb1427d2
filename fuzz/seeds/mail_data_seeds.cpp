// Seeds of the mail box file harness: a few letters, one cut short, a
// duplicate, a game-master letter and a free-slot sender.
#include "fuzz/seeds/mail_data_seeds.h"

#include <string>

#include "fixtures/mail_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteMailDataSeeds(const std::string& root) {
  const std::string t = "mail_data";
  fixtures::MailLetter a;
  a.SenderId = 42;
  a.SenderName = "Ann";
  a.Text = "hello\rworld";
  a.Time = 45000.5;
  fixtures::MailLetter gm = a;
  gm.SenderId = 101;
  gm.Time = 45001;
  fixtures::MailLetter zero = a;
  zero.SenderId = 0;
  WriteSeed(root, t, "letters", fixtures::MailDataFile({a, gm}));
  WriteSeed(root, t, "cut", fixtures::MailDataFile({a}, 90));
  WriteSeed(root, t, "duplicate_zero", fixtures::MailDataFile({a, a, zero}));
}

}  // namespace fuzzseeds
