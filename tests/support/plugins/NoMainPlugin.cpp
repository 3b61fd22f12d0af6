// tests/support/plugins/NoMainPlugin.cpp: a library that exports no main,
// for the loader's error.
extern "C" int NotTheEntry() {
  return 0;
}
