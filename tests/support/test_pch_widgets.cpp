void veltrano_test_pch_widgets() {}
