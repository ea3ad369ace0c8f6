return "packaged"
