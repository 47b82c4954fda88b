<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ChooseUsbCamera</name>
    <message>
        <location filename="../app/forms/ChooseUsbCamera.ui" line="+9"/>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>请选择摄像头：</source>
        <translation>请选择摄像头：</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>GLWidget</name>
    <message>
        <location filename="../app/panes/LibraryFileDialog.cpp" line="+14"/>
        <source>打开图片</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>打开视频</source>
        <translation>打开视频</translation>
    </message>
</context>
<context>
    <name>NoSignalLabel</name>
    <message>
        <location filename="../app/panes/NoSignalLabel.cpp" line="+21"/>
        <source>暂无信号</source>
        <translation>暂无信号</translation>
    </message>
</context>
<context>
    <name>PanePanel</name>
    <message>
        <location filename="../app/panes/PanePanel.cpp" line="+65"/>
        <source>视频展示
</source>
        <translation>视频展示
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扫描拍照
</source>
        <translation>扫描拍照
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>本地图片
</source>
        <translation>本地图片
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>本地视频
</source>
        <translation>本地视频
</translation>
    </message>
</context>
<context>
    <name>mulWidget</name>
    <message>
        <location filename="../app/forms/mulWidget.ui" line="+9"/>
        <location filename="../app/shell/mulWidget.cpp" line="+53"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location line="+20"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>多屏选择</source>
        <translation>多屏选择</translation>
    </message>
    <message>
        <location line="+17"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>单屏
</source>
        <translation>单屏
</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>两屏
</source>
        <translation>两屏
</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>四屏
</source>
        <translation>四屏
</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>六屏
</source>
        <translation>六屏
</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../app/shell/mulWidget.cpp" line="+1"/>
        <source>八屏
</source>
        <translation>八屏
</translation>
    </message>
</context>
<context>
    <name>takePicture</name>
    <message>
        <location filename="../app/forms/takePicture.ui" line="+9"/>
        <location line="+29"/>
        <location filename="../app/panes/takePicture.cpp" line="+48"/>
        <location line="+126"/>
        <source>扫描拍照</source>
        <translation>扫描拍照</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>保存文摘</source>
        <translation>保存文摘</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>把扫描的页面保存为一个PDF文件</source>
        <translation>把扫描的页面保存为一个PDF文件</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>实际大小
</source>
        <translation>实际大小
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>合适大小
</source>
        <translation>合适大小
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>左转
</source>
        <translation>左转
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>右转
</source>
        <translation>右转
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>翻转
</source>
        <translation>翻转
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>裁剪
</source>
        <translation>裁剪
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>拍照
</source>
        <translation>拍照
</translation>
    </message>
    <message>
        <location filename="../app/panes/takePicture.cpp" line="+109"/>
        <source>此桌面不支持裁剪框，拍照将保存整个画面</source>
        <translation>此桌面不支持裁剪框，拍照将保存整个画面</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>没有画面，无法拍照</source>
        <translation>没有画面，无法拍照</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>裁剪框内没有画面，请重新框选</source>
        <translation>裁剪框内没有画面，请重新框选</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>还没有扫描的页面</source>
        <translation>还没有扫描的页面</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>保存失败!!</source>
        <translation>保存失败!!</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>温馨提示</source>
        <translation>温馨提示</translation>
    </message>
</context>
</TS>
