-- Checks nothing: the runner must not take the closing line for a pass.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
check.finish()
