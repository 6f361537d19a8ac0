// Lets a layer's library exist before its folders hold any source.
