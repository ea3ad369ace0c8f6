-- The patch that the test's server serves: on the second start it runs in place of the
-- packaged first script.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
print("the downloaded InitGame.lua ran")
check.ok("the patched first script runs", true)
check.finish()
