# Empty compiler generated dependencies file for hunt.
# This may be replaced when dependencies are built.
