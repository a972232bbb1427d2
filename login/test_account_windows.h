#pragma once

// The windows of test accounts and the telephone lock, as far as the server's
// notices use them; the login road grows them.

// The picture window shown while the account is held by a telephone lock.
class TPhoneLockForm {
 public:
  virtual ~TPhoneLockForm() = default;
  bool Visible = false;
  bool PhoneLockMark = false;
  virtual void Show() { Visible = true; }
  virtual void Hide() { Visible = false; }
};

// The password window of a test account.
class THv_CBAccChangePass {
 public:
  virtual ~THv_CBAccChangePass() = default;
  bool Visible = false;
  virtual void Show() { Visible = true; }
  virtual void Hide() { Visible = false; }
};

extern TPhoneLockForm* PhoneLockForm;
extern THv_CBAccChangePass* CBAccChangePass;
