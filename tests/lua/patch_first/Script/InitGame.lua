-- The packaged first script: it must not run when a patched one exists.
print("FAIL the packaged InitGame.lua ran instead of the patched one")
print("0 passed, 1 failed")
