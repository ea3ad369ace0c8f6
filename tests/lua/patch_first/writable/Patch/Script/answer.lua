return "patched"
