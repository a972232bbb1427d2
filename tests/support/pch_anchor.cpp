// Compiles nothing: the precompiled header of the test code is made beside it.
